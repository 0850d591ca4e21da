// The windows' control tables as the page lays them out: one JSON object with both
// screens' rows and the rules of the layout (control_table.h), and the tables of what
// both shells show beside them (shell_tables.h).
#pragma once

#include <string>

namespace vumo::web {

std::string LayoutJson();

}  // namespace vumo::web
