/*
 * Turns rows of the control tables into Qt widgets, and later fits the same widgets to another
 * scale or language. BuildControls has to come first: it gives each widget its row's name, by
 * which the other functions find it again. Building, rescaling and translating all place widgets
 * through PlaceControl, in table order, so a caption beside another control finds its anchor
 * already in place. Building and rescaling also return the client size the layout needs and leave
 * resizing the window to the caller. The layout's origin is kept on the form and shared by the
 * functions that place or measure.
 */
#include "app/qt/control_builder.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/control/caption_placement.h"
#include "app/control/shell_tables.h"
#include "app/qt/language.h"
#include "app/qt/picture_surface.h"
#include "app/qt/tube_picture.h"
#include "views/spectrum_graph.h"

namespace vumo::qt {
namespace {


// fromRgba keeps the alpha byte, which the QColor constructor taking a QRgb would ignore.
QColor Colour(Rgb rgb) { return QColor::fromRgba(rgb); }

// Starts from the widget's own palette, so roles not named here keep their colours.
void SetColours(QWidget& widget, Rgb foreground, Rgb background) {
  QPalette palette = widget.palette();
  // A disabled control shows its text in grey (128, 128, 128), still legible on the
  // window's grey, so a disabled input box looks it.
  const std::pair<QPalette::ColorGroup, QColor> groups[] = {
      {QPalette::Active, Colour(foreground)},
      {QPalette::Inactive, Colour(foreground)},
      {QPalette::Disabled, QColor(128, 128, 128)}};
  for (auto [group, colour] : groups) {
    // Which role a widget draws its text with depends on its class: a label uses WindowText, a
    // line edit Text. Setting all three makes one function serve the different kinds.
    palette.setColor(group, QPalette::WindowText, colour);
    palette.setColor(group, QPalette::Text, colour);
    palette.setColor(group, QPalette::ButtonText, colour);
  }
  // An alpha of 0 means no ground of its own, so the parent shows through. Otherwise the fill has
  // to be switched on as well, since a child widget does not paint its Window colour by default.
  if (qAlpha(background) != 0) {
    palette.setColor(QPalette::Window, Colour(background));
    widget.setAutoFillBackground(true);
  }
  widget.setPalette(palette);
}

// The colours come from the style sheet, so those in the row have no effect and BuildControls
// skips SetColours for buttons. The caption is centred, so 2 pixels of padding on the left and top
// move it by half of that, one pixel.
QWidget* MakeButton(QWidget* parent, const ControlRow& row) {
  auto* button = new QPushButton(Tr(row.text), parent);
  // A raised face of one flat colour. Held down it sinks as a desktop button does: the
  // bevel turns inward and the caption moves a pixel to the right and down.
  button->setStyleSheet(
      "QPushButton { background-color: rgb(255, 255, 192); color: black;"
      " border: 2px outset rgb(224, 224, 224); }"
      "QPushButton:pressed { border-style: inset; padding: 2px 0px 0px 2px; }");
  return button;
}

QWidget* MakeTextBox(QWidget* parent, const ControlRow& row) {
  auto* box = new QLineEdit(Tr(row.text), parent);
  box->setAlignment(Qt::AlignCenter);
  box->setTextMargins(0, 0, 0, 0);
  // The box's own editing menu, opened without an event loop of its own, so a run goes on
  // while it is open, as it does under the window's menu.
  box->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(box, &QWidget::customContextMenuRequested, box, [box](QPoint at) {
    QMenu* menu = box->createStandardContextMenu();
    // popup returns at once, so the menu cannot be deleted here and has to delete itself on
    // closing. Otherwise each opening would leave another menu behind.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The requested point is in the box's coordinates, while popup expects screen coordinates.
    menu->popup(box->mapToGlobal(at));
  });
  return box;
}

QWidget* MakeLabel(QWidget* parent, const ControlRow& row) {
  auto* label = new QLabel(Tr(row.text), parent);
  if (row.kind == Kind::OutputLabel) label->setAlignment(Qt::AlignCenter);
  if (row.bordered || row.kind == Kind::OutputLabel || row.kind == Kind::Frame) {
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setLineWidth(1);
  }
  return label;
}

QPixmap PictureAt(const QWidget& parent, const ControlRow& row, double scale) {
  const QSize size(Pixels(row.width, scale), Pixels(row.height, scale));
  QPixmap pixmap = TubePicture(size.width(), parent.devicePixelRatioF());
  QPainter edge(&pixmap);
  edge.fillRect(QRect(0, 0, 2, size.height()), QColor(224, 224, 224));
  // The painter has to let go of the pixmap before it is returned.
  edge.end();
  return pixmap;
}

QWidget* MakePicture(QWidget* parent, const ControlRow& row, double scale) {
  auto* picture = new QLabel(parent);
  picture->setPixmap(PictureAt(*parent, row, scale));
  return picture;
}

// The surfaces and the picture need their pixel size at once; the other kinds get theirs later
// from PlaceControl.
QWidget* MakeControl(QWidget* parent, const ControlRow& row, double scale) {
  const QSize outer(Pixels(row.width, scale), Pixels(row.height, scale));
  switch (row.kind) {
    case Kind::Button:
      return MakeButton(parent, row);
    case Kind::TextBox:
      return MakeTextBox(parent, row);
    case Kind::CheckBox:
      return new QCheckBox(Tr(row.text), parent);
    case Kind::Label:
    case Kind::OutputLabel:
    case Kind::Frame:
      return MakeLabel(parent, row);
    case Kind::View:
      return new PictureSurface(parent, outer, kViewUnits, Colour(row.background),
                                MakeFont(row.font, scale));
    case Kind::Graph:
      return new PictureSurface(parent, outer, kGraphUnits, Colour(row.background),
                                GraphFont(row.font, outer, scale));
    case Kind::Picture:
      return MakePicture(parent, row, scale);
  }
  // Reached for a kind without a case above. BuildControls uses the result unchecked, so a new
  // kind needs its own case.
  return nullptr;
}

// Applies to labels whose row sets a room. It measures the text and font the widget has now, so
// both have to be set at full size before the call.
void ShrinkToRoom(QWidget& widget, const ControlRow& row, double scale) {
  const auto* label = qobject_cast<const QLabel*>(&widget);
  if (row.room <= 0 || !label) return;
  QFont font = widget.font();
  font.setPixelSize(CaptionFontPixels(row, scale, [&](int pixels) {
    QFont measured = font;
    measured.setPixelSize(pixels);
    return QFontMetrics(measured).horizontalAdvance(label->text());
  }));
  widget.setFont(font);
}

// Where RescaleControls last put the layout's top left corner in the form, kept on the form
// so that a later TranslateControls places the captions there too.
constexpr char kLayoutOrigin[] = "vumoLayoutOrigin";

// A form on which the property was never set gives (0, 0), which is what BuildControls relies on.
QPoint LayoutOrigin(const QWidget& form) { return form.property(kLayoutOrigin).toPoint(); }

void PlaceControl(QWidget& widget, const ControlRow& row, const QWidget& form, double scale) {
  // The order counts: the font decides the size adjustSize finds, and the size decides where a
  // caption to the left of its anchor begins.
  ShrinkToRoom(widget, row, scale);
  if (row.width > 0 && row.height > 0) {
    widget.resize(Pixels(row.width, scale), Pixels(row.height, scale));
  } else {
    widget.adjustSize();
  }
  if (row.place == Place::At) {
    // A heading sits in a drawing surface's client area, inside its border.
    const int inset = dynamic_cast<const PictureSurface*>(widget.parentWidget())
                          ? PictureSurface::kBorder
                          : 0;
    // The origin is added for direct children of the form alone. A heading already moves with its
    // surface and would otherwise be shifted twice.
    const QPoint origin = widget.parentWidget() == &form ? LayoutOrigin(form) : QPoint();
    widget.move(Pixels(row.x, scale) + inset + origin.x(), Pixels(row.y, scale) + inset + origin.y());
    return;
  }
  const auto* anchor = form.findChild<QWidget*>(QString::fromLatin1(row.anchor));
  Q_ASSERT(anchor);
  // The anchor's rectangle already contains the layout's origin, so it is not added again here.
  const QRect a = anchor->geometry();
  const PixelPoint at = BesidePlace(row.place, {a.left(), a.top(), a.width(), a.height()},
                                    widget.width(), widget.height(), scale);
  widget.move(at.x, at.y);
}

// The client area grows to hold each control of the window itself.
void HoldIn(QSize& client, const QWidget& widget, const QWidget& form) {
  if (widget.parentWidget() != &form) return;
  // Taking the origin off again keeps the result the size of the layout itself, wherever it lies
  // in the form.
  const QRect place = widget.geometry().translated(-LayoutOrigin(form));
  // QRect::right() is left + width - 1, hence the 1: a control at 100 with width 50 has right()
  // 149 and needs 150 pixels.
  client = client.expandedTo(QSize(place.right() + 1, place.bottom() + 1));
}

QSize WithMargin(QSize client, double scale) {
  const int margin = ScaledPixels(kClientMargin, scale);
  return client + QSize(margin, margin);
}

// The texts and fonts of a row as BuildControls gives them, then its place.
void SetCaptionAndPlace(QWidget& widget, const ControlRow& row, const QWidget& form, double scale) {
  // Output labels and text boxes are passed over, so computed results and what the user typed
  // survive a change of scale or language.
  if (auto* label = qobject_cast<QLabel*>(&widget); label && row.kind == Kind::Label) {
    label->setText(Tr(row.text));
  } else if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
    button->setText(Tr(row.text));
  }
  // Restores the full font size before PlaceControl may shrink it again. Without this a caption
  // once shrunk would stay small after a shorter text or a larger scale.
  widget.setFont(MakeFont(row.font, scale));
  PlaceControl(widget, row, form, scale);
}

}  // namespace

QFont MakeFont(const FontSpec& request, double scale) {
  QFont font;
  // The program's look asks for Meiryo and Times New Roman; on systems without them the
  // nearest free faces keep the Japanese captions and the metrics.
  font.setFamilies(request.face == Face::Meiryo
                       ? QStringList{"Meiryo", "Noto Sans CJK JP", "Noto Sans JP"}
                       : QStringList{"Times New Roman", "Liberation Serif", "Times"});
  font.setStyleHint(request.face == Face::Meiryo ? QFont::SansSerif : QFont::Serif);
  // A size in pixels, from the same scale as the layout, keeps the text in proportion to the
  // controls whatever the screen's dpi.
  font.setPixelSize(FontPixels(request, scale));
  font.setItalic(request.italic);
  return font;
}

// At 96 dpi Times New Roman 15.75 would let the descenders of "Photon energy in keV"
// reach the border.
QFont GraphFont(const FontSpec& request, QSize outer, double scale) {
  QFont font = MakeFont(request, scale);
  const double clientHeight = outer.height() - 2 * PictureSurface::kBorder;
  // Rounded up, so the room is never overestimated. With a client height of 300 and a title
  // starting at 0.905 of it, top is 272 (from 271.5) and room is 300 - 272 - 1 = 27 pixels.
  const int top = static_cast<int>(std::ceil(kAxisTitleTop / kGraphUnits.height * clientHeight));
  const int room = static_cast<int>(clientHeight) - top - 1;
  // Goes down a pixel at a time and stops at 1, so it ends even when room is 0 or negative.
  while (font.pixelSize() > 1 && QFontMetrics(font).height() > room)
    font.setPixelSize(font.pixelSize() - 1);
  return font;
}

QSize BuildControls(QWidget& form, std::span<const ControlRow> rows, double scale) {
  QSize client(0, 0);
  for (const ControlRow& row : rows) {
    // A named parent has to be built already; a row without one becomes a child of the form.
    // Either way Qt's parent owns the widget and deletes it.
    QWidget* parent =
        row.parent ? form.findChild<QWidget*>(QString::fromLatin1(row.parent)) : &form;
    Q_ASSERT(parent);
    QWidget* widget = MakeControl(parent, row, scale);
    widget->setObjectName(QString::fromLatin1(row.name));
    widget->setFont(MakeFont(row.font, scale));
    // Surfaces received their background on construction, and buttons have their style sheet.
    if (row.kind != Kind::View && row.kind != Kind::Graph && row.kind != Kind::Button) {
      SetColours(*widget, row.foreground, row.background);
    }
    if (row.toolTip) widget->setToolTip(Tr(row.toolTip));
    PlaceControl(*widget, row, form, scale);
    HoldIn(client, *widget, form);
  }
  return WithMargin(client, scale);
}

QSize RescaleControls(QWidget& form, std::span<const ControlRow> rows, double scale,
                      QPoint origin) {
  // Stored before the loop, because PlaceControl and HoldIn read it for each control.
  form.setProperty(kLayoutOrigin, origin);
  QSize client(0, 0);
  for (const ControlRow& row : rows) {
    auto* widget = form.findChild<QWidget*>(QString::fromLatin1(row.name));
    Q_ASSERT(widget);
    const QSize outer(Pixels(row.width, scale), Pixels(row.height, scale));
    if (auto* surface = dynamic_cast<PictureSurface*>(widget)) {
      surface->Resize(outer, row.kind == Kind::Graph ? GraphFont(row.font, outer, scale)
                                                     : MakeFont(row.font, scale));
    } else if (row.kind == Kind::Picture) {
      // The picture is drawn anew at the new width rather than stretched. The cast holds because
      // MakePicture creates a QLabel for this kind.
      static_cast<QLabel*>(widget)->setPixmap(PictureAt(*widget->parentWidget(), row, scale));
    }
    SetCaptionAndPlace(*widget, row, form, scale);
    HoldIn(client, *widget, form);
  }
  return WithMargin(client, scale);
}

// The scale has to be the one the layout was last built or rescaled with, since text boxes and
// outputs stay where they are and captions are placed beside them.
void TranslateControls(QWidget& form, std::span<const ControlRow> rows, double scale) {
  for (const ControlRow& row : rows) {
    if (row.kind != Kind::Label && row.kind != Kind::Button && row.kind != Kind::CheckBox)
      continue;
    auto* widget = form.findChild<QWidget*>(QString::fromLatin1(row.name));
    Q_ASSERT(widget);
    SetCaptionAndPlace(*widget, row, form, scale);
  }
}

// Run it after BuildControls, whose tooltips it replaces where ShownToolTip gives one. The texts
// are translated at the time of the call, so a change of language needs another call.
void ExplainControls(QWidget& form, std::span<const ControlRow> rows,
                     std::span<const ControlExplanation> explanations) {
  for (const ControlRow& row : rows) {
    const ControlExplanation* explanation = ExplanationOf(explanations, row.name);
    const char* tip = ShownToolTip(row, explanations);
    if (!explanation && !tip) continue;
    auto* widget = form.findChild<QWidget*>(QString::fromLatin1(row.name));
    Q_ASSERT(widget);
    // A screen reader gets the explanation's text as the description even where no tooltip is
    // shown.
    if (explanation) {
      widget->setAccessibleName(Tr(explanation->accessibleName));
      widget->setAccessibleDescription(Tr(explanation->toolTip));
    }
    if (tip) widget->setToolTip(Tr(tip));
  }
}

}  // namespace vumo::qt
