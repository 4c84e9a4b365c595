#include "design/QxUAttReg.h"

#include "activations/QxCAttUser.h"
#include "activations/QxMainForms.h"
#include "framework/forms/TQxComponentPalette.h"

#include <QPainter>
#include <QSvgRenderer>

namespace Qx::QxUAttReg {

namespace {

constexpr int kImageSize = 24;

// The picture of a class is the resource named by the class in capitals,
// drawn at the palette's size and reduced to 256 colours.
QImage PaletteImage(const QString& className)
{
    QSvgRenderer svg(QStringLiteral(":/qx/design/") + className.toUpper());
    if (!svg.isValid())
        return {};
    QImage image(kImageSize, kImageSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    svg.render(&painter, QRectF(0, 0, kImageSize, kImageSize));
    painter.end();
    // The pictures are small enough to keep every colour exactly; a picture
    // with more is reduced without dithering, which would speckle it.
    QVector<QRgb> colours;
    for (int y = 0; y < kImageSize && colours.size() <= 256; ++y)
        for (int x = 0; x < kImageSize && colours.size() <= 256; ++x)
            if (const QRgb c = image.pixel(x, y); !colours.contains(c))
                colours.append(c);
    if (colours.size() <= 256)
        return image.convertToFormat(QImage::Format_Indexed8, colours, Qt::ThresholdDither);
    return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::ThresholdAlphaDither);
}

} // namespace

void Register()
{
    // TQxAttMulti is a base only and stays off the palette.
    const QStringList classes{QxClassName(&TQxApgPage::staticMetaObject), QxClassName(&TQxAttForm::staticMetaObject),
                              QxClassName(&TQxAttShell::staticMetaObject), QxClassName(&TQxAttFile::staticMetaObject),
                              QxClassName(&TQxAttReport::staticMetaObject), QxClassName(&TQxAttComponent::staticMetaObject)};
    RegisterComponents(QStringLiteral("QX Attivazioni"), classes);
    for (const QString& c : classes)
        TQxComponentPalette::Instance().SetComponentImage(c, PaletteImage(c));
}

} // namespace Qx::QxUAttReg
