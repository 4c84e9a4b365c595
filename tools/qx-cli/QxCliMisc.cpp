// qx-cli words N.

#include "framework/QxUtils.h"
#include "tools/qx-cli/QxCliContext.h"

namespace Qx {

namespace {

int words(QxCliContext& ctx)
{
    if (ctx.args.size() != 1) {
        ctx.err << QStringLiteral("uso: qx-cli words N") << Qt::endl;
        return 2;
    }
    ctx.out << NumToLettere(ctx.args.first()) << Qt::endl;
    return 0;
}

} // namespace

QList<QxCliCommand> QxCliMiscCommands()
{
    return {{{QStringLiteral("words")}, QStringLiteral("words N            scrive N in lettere"), words}};
}

} // namespace Qx
