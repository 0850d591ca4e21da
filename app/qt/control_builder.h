// Widgets from the windows' control tables (app/control/control_table.h): each row a Qt
// widget named after its control, at its place, with its font and colours.
#pragma once

#include <QFont>
#include <QSize>
#include <QWidget>
#include <span>

#include "app/control/control_explanations.h"
#include "app/control/control_table.h"

namespace vumo::qt {

// Fonts are sized in pixels at 96 pixels to the inch, the density the layout is drawn
// for, so every text fits its control whatever density the screen reports.
QFont MakeFont(const FontSpec& request, double scale = 1);

// The graph's font: the requested size, or smaller until a line of text at the axis
// title's place ends a pixel above the bottom edge of a graph of outer size (border
// included).
QFont GraphFont(const FontSpec& request, QSize outer, double scale = 1);

// Creates the controls of rows on form, in table order (later rows lie on top), every
// place, size, gap and font times scale, and returns the smallest client size that holds
// all of them plus a margin.
QSize BuildControls(QWidget& form, std::span<const ControlRow> rows, double scale = 1);

// The same controls laid out again at another scale, drawing surfaces and the picture
// included; the client size that holds them, as BuildControls gives it at that scale.
// origin moves the whole layout inside the form (full screen centres it); the client size
// does not count it.
QSize RescaleControls(QWidget& form, std::span<const ControlRow> rows, double scale,
                      QPoint origin = {});

// After a change of language: every caption of rows in the language Tr gives now, each
// sized and placed again as BuildControls places it. Boxes and outputs keep their texts.
void TranslateControls(QWidget& form, std::span<const ControlRow> rows, double scale = 1);

// The tooltip, accessible name and description of each explained control, in the language
// Tr gives now. A row's own tooltip stays.
void ExplainControls(QWidget& form, std::span<const ControlRow> rows,
                     std::span<const ControlExplanation> explanations);

}  // namespace vumo::qt
