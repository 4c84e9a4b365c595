#include "framework/forms/QxHelp.h"

#include "framework/QxMessages.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
#include <QTextStream>
#include <QWidget>

namespace Qx {

namespace {

const QString kMapFile = QStringLiteral("contesti.txt");
const QString kIndexPage = QStringLiteral("index.html");

QString mapKey(const QString& helpFile, int context)
{
    return helpFile.trimmed().toLower() + QLatin1Char(' ') + QString::number(context);
}

// "FILE CONTEXT page#section" lines; # starts a comment line.
QHash<QString, QString> readMap()
{
    QHash<QString, QString> map;
    QFile file(QDir(QxManualFolder()).filePath(kMapFile));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return map;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        bool number = false;
        const int context = parts.size() == 3 ? parts.at(1).toInt(&number) : 0;
        if (number)
            map.insert(mapKey(parts.at(0), context), parts.at(2));
    }
    return map;
}

QUrl pageUrl(const QString& target)
{
    const QString page = target.section(QLatin1Char('#'), 0, 0);
    QUrl url = QUrl::fromLocalFile(QDir(QxManualFolder()).filePath(page));
    const QString section = target.section(QLatin1Char('#'), 1);
    if (!section.isEmpty())
        url.setFragment(section);
    return url;
}

class HelpKeyFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1
            || static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier)
            return false;
        // One key press reaches several objects on its way: act once, on
        // the widget that has it first.
        if (!watched->isWidgetType())
            return false;
        const QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        QxOpenHelp(QxHelpUrlFor(from ? from : static_cast<QWidget*>(watched)));
        return true;
    }
};

} // namespace

QString QxManualFolder()
{
    const QString overridden = qEnvironmentVariable("QX_MANUAL_DIR");
    if (!overridden.isEmpty())
        return overridden;
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/manuale")).absolutePath();
}

QUrl QxManualIndexUrl()
{
    return pageUrl(kIndexPage);
}

QUrl QxHelpUrl(const QString& helpFile, int helpContext)
{
    if (helpFile.trimmed().isEmpty())
        return QxManualIndexUrl();
    const QHash<QString, QString> map = readMap();
    for (const int context : {helpContext, 0}) {
        const auto found = map.constFind(mapKey(helpFile, context));
        if (found != map.constEnd())
            return pageUrl(found.value());
    }
    return QxManualIndexUrl();
}

QUrl QxHelpUrlFor(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant file = w->property("HelpFile");
        if (file.isValid() && !file.toString().isEmpty())
            return QxHelpUrl(file.toString(), w->property("HelpContext").toInt());
    }
    return QxManualIndexUrl();
}

void QxOpenHelp(const QUrl& url)
{
    if (!QFileInfo::exists(url.toLocalFile())) {
        QxMessageDlg(QStringLiteral("Il manuale non è installato: manca %1").arg(url.toLocalFile()), mtWarning, mbOk);
        return;
    }
    if (!QDesktopServices::openUrl(url))
        QxMessageDlg(QStringLiteral("Impossibile aprire il manuale nel browser:\n%1").arg(url.toString()), mtWarning,
                     mbOk);
}

void QxInstallHelpKey(QObject* application)
{
    application->installEventFilter(new HelpKeyFilter(application));
}

} // namespace Qx
