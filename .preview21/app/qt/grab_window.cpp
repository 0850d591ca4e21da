// vumo_grab OUTPUT.png [WINDOW-ID]: the pixels of one X window (or the whole screen) as
// the display shows them. Used by the screenshot script and the tests under Xvfb, where
// no screenshot program is installed.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: vumo_grab OUTPUT.png [WINDOW-ID]\n");
    return 2;
  }
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) {
    std::fprintf(stderr, "vumo_grab: no screen\n");
    return 1;
  }
  bool ok = true;
  const WId window = argc == 3 ? QString::fromLocal8Bit(argv[2]).toULongLong(&ok, 0) : 0;
  if (!ok) {
    std::fprintf(stderr, "vumo_grab: %s is not a window id\n", argv[2]);
    return 2;
  }
  const QPixmap pixels = screen->grabWindow(window);
  if (pixels.isNull() || !pixels.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "vumo_grab: cannot save %s\n", argv[1]);
    return 1;
  }
  return 0;
}
