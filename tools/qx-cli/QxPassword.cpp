#include "tools/qx-cli/QxPassword.h"

#include <QTextStream>

#include <termios.h>
#include <unistd.h>

#include <iostream>
#include <string>

namespace Qx {

QString QxReadPassword(const QxDatabaseTarget& target)
{
    return QxReadSecret("QX_DB_PASSWORD",
                        target.user.isEmpty() ? QStringLiteral("Password per %1: ").arg(target.displayName())
                                              : QStringLiteral("Password di %1 su %2: ").arg(target.user, target.displayName()));
}

QString QxReadSecret(const char* envName, const QString& prompt)
{
    const QByteArray fromEnv = qgetenv(envName);
    if (!fromEnv.isEmpty())
        return QString::fromUtf8(fromEnv);
    QTextStream err(stderr);
    err << prompt << Qt::flush;
    termios saved{};
    const bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (tty) {
        termios silent = saved;
        silent.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &silent);
    }
    std::string line;
    std::getline(std::cin, line);
    if (tty)
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    err << Qt::endl;
    return QString::fromStdString(line);
}

} // namespace Qx
