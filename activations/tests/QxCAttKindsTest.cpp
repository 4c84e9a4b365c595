// Shell, component and report activations.

#include "activations/QxCAttUser.h"
#include "reports/QxCRptTreeView.h"
#include "framework/QxExceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace Qx::Test {
namespace {

// An executable script that writes its arguments and working directory to out.
void writeProbe(const QString& path, const QString& out, const QString& mark)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\n{ echo %1; pwd; for a in \"$@\"; do echo \"$a\"; done; } > '%2'\n").arg(mark, out).toUtf8());
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

QStringList readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class QxCAttShellTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString out() const { return tmp.filePath(QStringLiteral("out.txt")); }
};

TEST_F(QxCAttShellTest, MissingProgramComesUpDisabled)
{
    TQxAttShell att;
    att.SetDirectory(tmp.path());
    att.SetFileName(QStringLiteral("manca.sh"));
    EXPECT_FALSE(att.Enabled());
    writeProbe(tmp.filePath(QStringLiteral("manca.sh")), out(), QStringLiteral("x"));
    att.CheckFileName(att.Directory() + att.FileName());
    EXPECT_TRUE(att.Enabled());
    EXPECT_EQ(att.Directory(), tmp.path() + QLatin1Char('/'));
}

TEST_F(QxCAttShellTest, ParametersAreArgumentsNeverShellText)
{
    writeProbe(tmp.filePath(QStringLiteral("prog.sh")), out(), QStringLiteral("ok"));
    const QString injected = tmp.filePath(QStringLiteral("injected"));
    TQxAttShell att;
    att.SetDirectory(tmp.path());
    att.SetFileName(QStringLiteral("prog.sh"));
    att.SetParam(QStringLiteral("\"uno due\" ;touch%1 $HOME `id`").arg(QStringLiteral("\t") + injected));
    att.SetWaitEndOfProcess(true);
    ASSERT_TRUE(att.Enabled());
    att.Execute();
    const QStringList lines = readLines(out());
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("ok"));
    EXPECT_EQ(QDir(lines[1]).canonicalPath(), QDir(tmp.path()).canonicalPath()) << "working directory";
    EXPECT_EQ(lines.mid(2), (QStringList{QStringLiteral("uno due"), QStringLiteral(";touch"), injected,
                                         QStringLiteral("$HOME"), QStringLiteral("`id`")}));
    EXPECT_FALSE(QFile::exists(injected));
}

TEST_F(QxCAttShellTest, BareNameIsLookedForAndStartedBesideTheProgram)
{
    const QString name = QStringLiteral("qx_att_probe_%1.sh").arg(QCoreApplication::applicationPid());
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(name);
    TQxAttShell att;
    att.SetFileName(name);
    EXPECT_FALSE(att.Enabled());
    writeProbe(beside, out(), QStringLiteral("accanto"));
    // A same-named program in the current directory must not be the one started.
    QTemporaryDir cwd;
    writeProbe(QDir(cwd.path()).filePath(name), out(), QStringLiteral("corrente"));
    const QString before = QDir::currentPath();
    QDir::setCurrent(cwd.path());
    att.CheckFileName(name);
    EXPECT_TRUE(att.Enabled());
    att.SetWaitEndOfProcess(true);
    att.Execute();
    QDir::setCurrent(before);
    QFile::remove(beside);
    ASSERT_FALSE(readLines(out()).isEmpty());
    EXPECT_EQ(readLines(out())[0], QStringLiteral("accanto"));
    EXPECT_EQ(att.GetActivationCount(), 0);
}

TEST(QxCAttComponentTest, RunsItsHandlerAndCountsTheRun)
{
    TQxAttComponent att;
    EXPECT_FALSE(att.MultipleInstance());
    att.Execute(); // no handler: nothing happens
    EXPECT_EQ(att.GetActivationCount(), 0);
    int during = -1;
    att.OnExecute = [&](QObject* sender) {
        EXPECT_EQ(sender, &att);
        during = att.GetActivationCount();
    };
    att.Execute();
    EXPECT_EQ(during, 1);
    EXPECT_EQ(att.GetActivationCount(), 0);
    during = -1;
    att.BeforeExecute = [](TQxCustomAtt*, bool& canContinue) { canContinue = false; };
    att.Execute();
    EXPECT_EQ(during, -1);
    EXPECT_EQ(att.GetActivationCount(), 0);
}

TEST(QxCAttReportTest, TreeSelectionActionAndCount)
{
    TQxAttReport att;
    EXPECT_FALSE(att.MultipleInstance());
    EXPECT_EQ(att.GetRptTreeView(), nullptr);
    EXPECT_EQ(att.GetRptId(), -1);
    Rpt::TQxRptTreeView tree;
    att.SetControl(&tree);
    EXPECT_THROW(att.SetCodAppl(QStringLiteral("FEC")), EQxError) << "no database to read the catalogue from";
    EXPECT_EQ(tree.CodAppl(), QStringLiteral("FEC")) << "the tree follows the code";
    EXPECT_EQ(att.GetRptId(), -1) << "no node selected";
    QTreeWidgetItem* node = tree.AddNode(nullptr, QStringLiteral("Elenco"), 42, Rpt::kImgRptTemplate);
    tree.setCurrentItem(node);
    EXPECT_EQ(att.GetRptId(), 42);
    tree.SetRptAction(Rpt::xRptPrint);
    int before = -1, after = -1;
    att.BeforeExecute = [&](TQxCustomAtt*, bool&) {
        before = att.GetActivationCount();
        EXPECT_EQ(att.GetRptAction(), Rpt::xRptPrint);
    };
    att.AfterExecute = [&](QObject*) { after = att.GetActivationCount(); };
    att.Execute();
    EXPECT_EQ(before, 0);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(att.GetActivationCount(), 0);

    QLabel notATree;
    att.SetControl(&notATree);
    EXPECT_THROW(att.GetRptTreeView(), EQxInternalError);
    EXPECT_THROW(att.GetRptId(), EQxInternalError);
    EXPECT_THROW(att.GetRptAction(), EQxInternalError);
}

} // namespace
} // namespace Qx::Test
