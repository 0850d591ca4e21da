// vumo_lesson_shots OUTPUT-FOLDER: the README's pictures of two lessons, made by the real
// windows as a teacher runs them. Lesson 1: 100,000 pairs at 5, 10, 15 and 20 cm, then the
// runs window with its plot on the logarithmic axis (lesson-depth.png). Lesson 5: 100,000
// pairs through 20 cm without the aluminium filter, the spectra window with the entrance
// spectrum over the transmitted primaries (lesson-spectra.png); then Hold, and the same
// behind 2 mm aluminium and 0.2 mm copper drawn over the held run (lesson-spectra-hold.png).
// Run in the data folder by tools/screenshot.sh, under a frozen clock so that every run
// draws the same photons.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <utility>

#include "app/control/shell_tables.h"
#include "app/qt/form2.h"
#include "app/qt/program.h"
#include "app/qt/runs_window.h"
#include "app/qt/spectra_window.h"

namespace {

using vumo::qt::Form2;

template <typename Widget>
Widget& Control(QWidget& window, const char* name) {
  auto* widget = window.findChild<Widget*>(name);
  if (!widget) {
    std::fprintf(stderr, "vumo_lesson_shots: no control %s\n", name);
    std::exit(1);
  }
  return *widget;
}

// Reset, the boxes typed as a teacher would, and Start; back when the run has ended.
void Run(Form2& form, std::initializer_list<std::pair<const char*, const char*>> boxes) {
  Control<QPushButton>(form, "Command3").click();
  for (const auto& [box, text] : boxes) Control<QLineEdit>(form, box).setText(text);
  Control<QPushButton>(form, "Command1").click();
}

bool Save(QWidget& window, const QDir& folder, const char* name) {
  QApplication::processEvents();
  const QString path = folder.filePath(name);
  // A few hundred colours: as 256 without dithering, at the strongest compression, the
  // pictures are small and their text stays sharp.
  const QImage picture = window.grab().toImage().convertToFormat(
      QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
  if (!picture.save(path, "PNG", 0)) {
    std::fprintf(stderr, "vumo_lesson_shots: cannot save %s\n", path.toLocal8Bit().constData());
    return false;
  }
  std::printf("saved %s\n", path.toLocal8Bit().constData());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: vumo_lesson_shots OUTPUT-FOLDER (in the data folder)\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  vumo::qt::ConfigureApplication(app);
  Form2 form;
  form.Load(std::filesystem::current_path());
  form.ShowCentred();

  for (const char* thickness : {"5", "10", "15", "20"})
    Run(form, {{"Text11", thickness}, {"Text6", "100000"}});
  vumo::qt::RunsWindow& runs = form.runsWindow();
  Control<QCheckBox>(runs, vumo::kRunsPanel.logarithmic.name).setChecked(true);
  form.ShowRuns();
  if (!Save(runs, folder, "lesson-depth.png")) return 1;

  // At the layout's scale 1, wherever the screen would place it.
  vumo::qt::SpectraWindow spectra(form.state(), 1, &form);
  spectra.show();
  Run(form, {{"Text3", "0"}, {"Text6", "100000"}});
  spectra.Refresh(true);
  if (!Save(spectra, folder, "lesson-spectra.png")) return 1;
  Control<QCheckBox>(spectra, vumo::kSpectraPanel.hold.name).setChecked(true);
  Run(form, {{"Text3", "2"}, {"Text4", "0.2"}, {"Text6", "100000"}});
  spectra.Refresh(true);
  return Save(spectra, folder, "lesson-spectra-hold.png") ? 0 : 1;
}
