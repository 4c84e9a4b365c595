#include "framework/forms/TQxApplication.h"

#include "framework/forms/QxGuard.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Qx {

TQxApplication::TQxApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    LoadQtTranslations(this);
}

bool TQxApplication::LoadQtTranslations(QObject* owner)
{
    auto* translator = new QTranslator(owner);
    if (!translator->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

bool TQxApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    if (!QxGuard([&] { handled = QApplication::notify(receiver, event); })) {
        ++m_caught;
        return true; // the event is consumed: its handler has failed
    }
    return handled;
}

} // namespace Qx
