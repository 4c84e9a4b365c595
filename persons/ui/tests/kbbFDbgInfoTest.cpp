// The diagnostic window, and the registry's record dump shown in it.

#include "framework/TQxQueryCollection.h"
#include "persons/data/kbaDDB.h"
#include "persons/data/kbaMAtt.h"
#include "persons/ui/kbbFDbgInfo.h"
#include "testsupport/QxDbTest.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace Qx::Kba {
namespace {

struct Shown {
    QString title;
    QString text;
    bool closeHadFocus = false;
};

// Closes every diagnostic window that opens, after noting what it showed.
class DbgWindowWatcher {
public:
    DbgWindowWatcher()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* form = qobject_cast<TfmDbgInfo*>(QApplication::activeModalWidget());
            if (!form || !form->isVisible())
                return;
            shown.append({form->paTitle()->text(), form->meOut()->toPlainText(), form->focusWidget() == form->buOk()});
            form->buOk()->click();
        });
        m_timer.start();
    }
    QList<Shown> shown;

private:
    QTimer m_timer;
};

class DbgInfoTest : public Test::QxDbTest {};

TEST_F(DbgInfoTest, ShowsTheTitleAndTheLines)
{
    TfmDbgInfo form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Debug Info"));
    EXPECT_EQ(form.size(), QSize(621, 392));
    EXPECT_TRUE(form.meOut()->isReadOnly());
    EXPECT_TRUE(form.meOut()->font().fixedPitch());
    EXPECT_EQ(form.buOk()->text(), QStringLiteral("&Chiudi"));
    DbgWindowWatcher watcher;
    ShowDebugInfo(QStringLiteral("Titolo"), QStringList{QStringLiteral("uno"), QStringLiteral("due")});
    ShowDebugInfo(QStringLiteral("Riga sola"), QStringLiteral("tre"));
    ASSERT_EQ(watcher.shown.size(), 2);
    EXPECT_EQ(watcher.shown[0].title, QStringLiteral("Titolo"));
    EXPECT_EQ(watcher.shown[0].text, QStringLiteral("uno\ndue"));
    EXPECT_TRUE(watcher.shown[0].closeHadFocus);
    EXPECT_EQ(watcher.shown[1].text, QStringLiteral("tre"));
}

TEST_F(DbgInfoTest, InstalledDiagnosticsShowTheCurrentRecordAndItsQuery)
{
    Exec(QStringLiteral("INSERT INTO TANA_ANAGRAFICHE (IANAID, SANACOGNOME, SANANOME, DANANASCITA, ISEXID, IVOMID, "
                        "SANAPWPERT) VALUES (970001, 'VERDI', 'ANNA', '2012-03-04', 2, 1, 'segreto')"));
    Exec(QStringLiteral("INSERT INTO TANACAG (IANACAGID, IANAID, ICAGID) VALUES (970001, 970001, 1)"));
    KbaInstallDiagnostics();
    TdmModAnaDB dm;
    KbaUninstallDiagnostics();
    TdmModAnaDB without;
    EXPECT_FALSE(static_cast<bool>(without.DiagnosticShow));
    ASSERT_TRUE(static_cast<bool>(dm.DiagnosticShow));
    dm.SetConnessione(&Conn());
    dm.AnaFilterPush(KbaCategoryFilter(afi_CAG_Alunni));
    dm.xqcAnaBase()->Open();
    ASSERT_EQ(dm.xqcAnaBase()->FieldValue(QStringLiteral("IANAID")).toInt(), 970001);

    DbgWindowWatcher watcher;
    dm.GetCurrentRecordInfo(dm.xqcAnaBase(), ksShift | ksCtrl | ksRight);
    EXPECT_TRUE(watcher.shown.isEmpty());
    dm.GetCurrentRecordInfo(dm.xqcAnaBase(), ksShift | ksAlt | ksCtrl | ksRight);
    ASSERT_EQ(watcher.shown.size(), 2);
    EXPECT_EQ(watcher.shown[0].title, QStringLiteral("Value del record corrente"));
    EXPECT_TRUE(watcher.shown[0].text.contains(QStringLiteral("SANACOGNOME = VERDI\n")));
    // The embedded default user holds right 960 (the server suite checks a
    // user without it).
    EXPECT_TRUE(watcher.shown[0].text.contains(QStringLiteral("SANAPWPERT = segreto")));
    EXPECT_EQ(watcher.shown[1].title, QStringLiteral("Query di xqcAnaBase: Qx::TQxQueryCollection"));
    EXPECT_TRUE(watcher.shown[1].text.contains(QStringLiteral("TANA_ANAGRAFICHE")));
}

} // namespace
} // namespace Qx::Kba
