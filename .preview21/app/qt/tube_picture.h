// The program's own small picture: an X-ray tube with its beam fanning down onto a slab.
// Shown in Picture4 and used as the window icon.
#pragma once

#include <QIcon>
#include <QPixmap>

namespace vumo::qt {

// The picture, size × size device-independent pixels at the given device pixel ratio.
QPixmap TubePicture(int size, qreal devicePixelRatio);

QIcon TubeIcon();

}  // namespace vumo::qt
