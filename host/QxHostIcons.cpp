#include "host/QxHostIcons.h"

#include <QPainter>
#include <QPixmap>

namespace Qx {

void QxSetupIconTheme()
{
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << QStringLiteral("/usr/share/icons"));
    QIcon::setThemeName(QStringLiteral("Adwaita"));
}

namespace {

// A rounded tile with the first letter of the name.
QIcon drawn(const QString& name)
{
    QPixmap pixmap(48, 48);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = QColor::fromHsv(int(qHash(name) % 360), 110, 190);
    p.setBrush(colour);
    p.setPen(colour.darker(130));
    p.drawRoundedRect(QRectF(3, 3, 42, 42), 8, 8);
    QFont f = p.font();
    f.setPixelSize(26);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(pixmap.rect(), Qt::AlignCenter, name.left(1).toUpper());
    return QIcon(pixmap);
}

} // namespace

QIcon QxHostIcon(const QString& name)
{
    const QIcon icon = QIcon::fromTheme(name);
    return icon.isNull() ? drawn(name) : icon;
}

} // namespace Qx
