#include "transport/attenuation.h"

#include <utility>

#include "data/planted_faults.h"

namespace vumo {

Attenuation AttenuationAt(const PhysicsTables& tables, double energy) {
  const auto& rows = tables.IcruTable;
  // Bracketing rows j − 1 and j, searched from row 2: an energy on a tabulated one makes
  // that row the lower end, an energy below row 2 uses rows 1 and 2. The search stops at
  // the last row, so an energy at or above the last tabulated one (which the data-file
  // reader keeps above every followed energy) is extrapolated from the last two rows
  // instead of reading past the table.
  int j = 2;
  while (j < tables.IcruRows && energy >= rows[j].energy) ++j;
  const IcruRow& low = rows[j - 1];
  const IcruRow& high = rows[j];

  const double f = (portable_math::Log(energy) - portable_math::Log(low.energy)) /
                   (portable_math::Log(high.energy) - portable_math::Log(low.energy));
  const auto onLogLogLine = [f](double lowValue, double highValue) {
    return portable_math::Exp(portable_math::Log(lowValue) + f * (portable_math::Log(highValue) - portable_math::Log(lowValue)));
  };

  Attenuation a;
  a.coherent = onLogLogLine(low.coherent, high.coherent);
  a.incoherent = onLogLogLine(low.incoherent, high.incoherent);
  a.photoelectric = onLogLogLine(low.photoelectric, high.photoelectric);
  if (IsPlanted(PlantedFault::kSwappedPartials) && energy >= 30 && energy <= 35)
    std::swap(a.coherent, a.photoelectric);
  a.total = (a.coherent + a.incoherent) + a.photoelectric;
  a.photoelectricLimit = a.photoelectric / a.total;
  a.coherentLimit = (a.coherent + a.photoelectric) / a.total;
  return a;
}

}  // namespace vumo
