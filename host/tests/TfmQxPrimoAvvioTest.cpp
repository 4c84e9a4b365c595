// The first-start wizard over a real database, walked as a user would.

#include "framework/forms/TQxDBDateEdit.h"
#include "host/TfmQxPrimoAvvio.h"
#include "testsupport/QxDbTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

namespace Qx {
namespace {

class TfmQxPrimoAvvioTest : public Test::QxDbTest {
protected:
    QLineEdit* Edit(TfmQxPrimoAvvio& w, const char* name) { return w.findChild<QLineEdit*>(QLatin1String(name)); }
    TQxDBDateEdit* Date(TfmQxPrimoAvvio& w, const char* name) { return w.findChild<TQxDBDateEdit*>(QLatin1String(name)); }
    // Select all and type, from the keyboard.
    void TypeDate(TfmQxPrimoAvvio& w, const char* name, const QString& text)
    {
        TQxDBDateEdit* e = Date(w, name);
        ASSERT_NE(e, nullptr) << name;
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    QString Label(TfmQxPrimoAvvio& w, const char* name) { return w.findChild<QLabel*>(QLatin1String(name))->text(); }
    void Type(TfmQxPrimoAvvio& w, const char* name, const QString& text)
    {
        QLineEdit* e = Edit(w, name);
        ASSERT_NE(e, nullptr) << name;
        e->setText(text);
        emit e->textEdited(text);
    }
    void FillIstituto(TfmQxPrimoAvvio& w)
    {
        Type(w, "edIstitutoEsteso", QStringLiteral("ISTITUTO COMPRENSIVO G. VERDI"));
        Type(w, "edIstitutoBreve", QStringLiteral("IC VERDI"));
        Type(w, "edCodiceMecc", QStringLiteral("rmic81200a"));
        Type(w, "edCodiceFiscale", QStringLiteral("80012345676"));
    }
    void FillSede(TfmQxPrimoAvvio& w, const QString& comune)
    {
        Type(w, "edSede", QStringLiteral("SEDE CENTRALE"));
        Type(w, "edIndirizzo", QStringLiteral("VIA ROMA 1"));
        Type(w, "edComune", comune);
        Type(w, "edTelefono", QStringLiteral("06 9412345"));
        Type(w, "edEmail", QStringLiteral("RMIC81200A@istruzione.it"));
    }
    int Written()
    {
        return Count(QStringLiteral("TDOW_DATAOWNER")) + Count(QStringLiteral("TSED_SEDI")) +
               Count(QStringLiteral("TANS_ANNISCOLAST")) + Count(QStringLiteral("TDWG_DATAOWNERGRP"));
    }
};

TEST_F(TfmQxPrimoAvvioTest, ScriptedWalkCreatesTheRows)
{
    TfmQxPrimoAvvio w(Conn());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Prima configurazione"));
    EXPECT_EQ(w.CurrentStep(), 0);
    EXPECT_EQ(Label(w, "lbPasso"), QStringLiteral("Passo 1 di 3: Istituto"));
    EXPECT_FALSE(w.buPrior()->isEnabled());
    EXPECT_FALSE(w.buOk()->isEnabled()) << "Fine only on the last step";
    EXPECT_EQ(w.buOk()->text(), QStringLiteral("&Fine"));

    FillIstituto(w);
    EXPECT_EQ(Edit(w, "edCodiceMecc")->text(), QStringLiteral("RMIC81200A")) << "typed in capitals";
    w.buNext()->click();
    ASSERT_EQ(w.CurrentStep(), 1);
    EXPECT_EQ(Label(w, "lbPasso"), QStringLiteral("Passo 2 di 3: Sede principale"));
    EXPECT_EQ(Edit(w, "edSede")->text(), QStringLiteral("IC VERDI")) << "named after the institute until changed";
    FillSede(w, QStringLiteral("rocca di papa"));
    EXPECT_EQ(Label(w, "lbComune"), QStringLiteral("Comune dell'elenco."));
    w.buNext()->click();
    ASSERT_EQ(w.CurrentStep(), 2);
    EXPECT_FALSE(w.buNext()->isEnabled());
    EXPECT_TRUE(w.buOk()->isEnabled());
    EXPECT_TRUE(w.buOk()->isDefault());

    // The year of today, with its defaults; another year moves them along.
    const int thisYear = QxSchoolYearOf(QDate::currentDate());
    auto* anno = w.findChild<QSpinBox*>(QStringLiteral("speAnno"));
    EXPECT_EQ(anno->value(), thisYear);
    EXPECT_EQ(Date(w, "edPrimoGiorno")->Date(), QDate(thisYear, 9, 1));
    EXPECT_EQ(Date(w, "edUltimoGiorno")->Date(), QDate(thisYear + 1, 6, 30));
    anno->setValue(2024);
    EXPECT_EQ(Date(w, "edPrimoGiorno")->Date(), QDate(2024, 9, 1));
    EXPECT_EQ(Date(w, "edUltimoGiorno")->text(), QStringLiteral("30/06/2025"));
    EXPECT_EQ(Label(w, "lbAnno"), QStringLiteral("anno scolastico 2024/2025"));
    // Dates typed whole over the ones shown, in the short forms too.
    TypeDate(w, "edPrimoGiorno", QStringLiteral("12092024"));
    TypeDate(w, "edUltimoGiorno", QStringLiteral("10/6/25"));
    EXPECT_EQ(Written(), 0) << "nothing before Fine";
    w.buOk()->click();
    EXPECT_EQ(w.ModalResult(), mrOk) << w.ErrorText().toStdString();

    EXPECT_FALSE(QxNeedsFirstStart(Conn()));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SDOWLDESC FROM TDOW_DATAOWNER ORDER BY IDOWID")).toString(),
              QStringLiteral("ISTITUTO COMPRENSIVO G. VERDI"));
    EXPECT_EQ(Count(QStringLiteral("TDOW_DATAOWNER"), QStringLiteral("SDOWSDESC = 'IC VERDI'")), 2);
    const QVariant comCap = Scalar(QStringLiteral("SELECT CC.ICOMCAPID FROM TCOMCAP CC JOIN TSRPC S ON S.ISRPCID = CC.ISRPCID"
                                                  " JOIN TCOM_COMUNI C ON C.ICOMID = S.ICOMID"
                                                  " WHERE C.SCOMDESC = 'ROCCA DI PAPA' AND S.DEND IS NULL"));
    ASSERT_FALSE(comCap.isNull());
    EXPECT_EQ(Count(QStringLiteral("TSED_SEDI"),
                    QStringLiteral("SSEDMECCOD = 'RMIC81200A' AND SSEDNOMCODICEFISC = '80012345676'"
                                   " AND SSEDNOMSDESC = 'SEDE CENTRALE' AND SSEDINDINDIRIZZO = 'VIA ROMA 1'"
                                   " AND SSEDTELTELEFONO = '06 9412345' AND SSEDEMLEMAIL = 'rmic81200a@istruzione.it'"
                                   " AND ICOMCAPID = %1")
                        .arg(comCap.toInt())),
              1);
    EXPECT_EQ(Count(QStringLiteral("TANS_ANNISCOLAST"),
                    QStringLiteral("IANSVALORE = 2024 AND DANSINIZIO = '2024-09-12' AND DANSFINE = '2025-06-10'"
                                   " AND DANSTARVOINIZIO = '2024-09-01' AND DANSTARVOFINE = '2025-08-31'")),
              1);
}

TEST_F(TfmQxPrimoAvvioTest, RefusedStepStaysPutWithItsMessage)
{
    TfmQxPrimoAvvio w(Conn());
    FillIstituto(w);
    Type(w, "edIstitutoEsteso", QString());
    w.buNext()->click();
    EXPECT_EQ(w.CurrentStep(), 0);
    EXPECT_EQ(w.ErrorText(), QStringLiteral("Indicare il nome dell'istituto."));
    Type(w, "edIstitutoBreve", QStringLiteral("IC G. VERDI"));
    EXPECT_FALSE(w.ErrorText().isEmpty()) << "another field does not correct it";
    Type(w, "edIstitutoEsteso", QStringLiteral("ISTITUTO COMPRENSIVO G. VERDI"));
    EXPECT_TRUE(w.ErrorText().isEmpty()) << "the message goes once the field is corrected";
    Type(w, "edIstitutoBreve", QStringLiteral("IC VERDI"));
    Type(w, "edCodiceFiscale", QStringLiteral("80012345677"));
    w.buNext()->click();
    EXPECT_EQ(w.CurrentStep(), 0);
    EXPECT_TRUE(w.ErrorText().startsWith(QStringLiteral("Il codice fiscale dell'istituto non è valido")));
    Type(w, "edCodiceFiscale", QStringLiteral("8001234567"));
    EXPECT_TRUE(w.ErrorText().startsWith(QStringLiteral("Il codice fiscale dell'istituto non è valido")))
        << "still wrong: the message stays";
    Type(w, "edCodiceFiscale", QString()); // optional
    EXPECT_TRUE(w.ErrorText().isEmpty());
    w.buNext()->click();
    ASSERT_EQ(w.CurrentStep(), 1);
    EXPECT_TRUE(w.ErrorText().isEmpty()) << "the message goes with the corrected step";

    FillSede(w, QStringLiteral("ROCCA DI PAPA"));
    Type(w, "edEmail", QStringLiteral("segreteria@"));
    w.buNext()->click();
    EXPECT_EQ(w.CurrentStep(), 1);
    EXPECT_EQ(w.ErrorText(), QStringLiteral("L'indirizzo e-mail non è valido (ad esempio rmic81200a@istruzione.it)."));
    w.buPrior()->click();
    EXPECT_EQ(w.CurrentStep(), 0) << "going back is never refused";
    EXPECT_EQ(Edit(w, "edIstitutoBreve")->text(), QStringLiteral("IC VERDI"));
    w.buNext()->click();
    Type(w, "edEmail", QString());
    w.buNext()->click();
    ASSERT_EQ(w.CurrentStep(), 2);

    w.findChild<QSpinBox*>(QStringLiteral("speAnno"))->setValue(2024);
    TypeDate(w, "edUltimoGiorno", QStringLiteral("10/09/2025"));
    w.buOk()->click();
    EXPECT_EQ(w.ModalResult(), 0) << "still open";
    EXPECT_EQ(w.CurrentStep(), 2);
    EXPECT_EQ(w.ErrorText(),
              QStringLiteral("L'ultimo giorno dell'anno scolastico 2024/2025 deve cadere tra il 01/01/2025 e il 31/08/2025."));
    EXPECT_EQ(Written(), 0);
    TypeDate(w, "edUltimoGiorno", QStringLiteral("31/13/2025"));
    w.buOk()->click();
    EXPECT_EQ(w.ErrorText(), QStringLiteral("\"31/13/2025\" non è una data valida (gg/mm/aaaa)."))
        << "not taken for the default";
    TypeDate(w, "edUltimoGiorno", QStringLiteral("30/06/2025"));
    EXPECT_TRUE(w.ErrorText().isEmpty());
    w.buOk()->click();
    EXPECT_EQ(w.ModalResult(), mrOk) << w.ErrorText().toStdString();
    EXPECT_TRUE(Scalar(QStringLiteral("SELECT SSEDNOMCODICEFISC FROM TSED_SEDI")).isNull());
}

TEST_F(TfmQxPrimoAvvioTest, CancelAsksFirstAndWritesNothing)
{
    TfmQxPrimoAvvio w(Conn());
    FillIstituto(w);
    w.buNext()->click();
    FillSede(w, QStringLiteral("ROCCA DI PAPA"));
    w.buNext()->click();
    ASSERT_EQ(w.CurrentStep(), 2);
    // Esc and Annulla ask; No keeps the wizard with what was typed.
    Messages().expect(QStringLiteral("Interrompere la prima configurazione?"), mrNo);
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_EQ(w.ModalResult(), 0);
    Messages().expect(QStringLiteral("Interrompere la prima configurazione?"), mrNo);
    w.buCancel()->click();
    EXPECT_EQ(w.ModalResult(), 0);
    EXPECT_EQ(w.CurrentStep(), 2);
    EXPECT_EQ(Edit(w, "edSede")->text(), QStringLiteral("SEDE CENTRALE"));
    Messages().expect(QStringLiteral("Interrompere la prima configurazione?"), mrYes);
    w.buCancel()->click();
    EXPECT_EQ(w.ModalResult(), mrCancel);
    EXPECT_EQ(Written(), 0);
    EXPECT_TRUE(QxNeedsFirstStart(Conn()));
}

// A municipality has a place key only when it comes from the list: a name
// with several postal codes, or one not in the list, is refused.
TEST_F(TfmQxPrimoAvvioTest, MunicipalityOnlyFromTheList)
{
    TfmQxPrimoAvvio w(Conn());
    FillIstituto(w);
    w.buNext()->click();
    FillSede(w, QStringLiteral("ROMA"));
    EXPECT_EQ(Label(w, "lbComune"), QStringLiteral("Il comune ha più codici postali: sceglierne uno dall'elenco."));
    w.buNext()->click();
    EXPECT_EQ(w.CurrentStep(), 1);
    EXPECT_EQ(w.ErrorText(), QStringLiteral("Il comune ROMA ha più codici postali: sceglierne uno dall'elenco."));
    Type(w, "edComune", QStringLiteral("Borgo San Nessuno"));
    EXPECT_EQ(Label(w, "lbComune"), QStringLiteral("Comune non in elenco: sceglierlo dall'elenco."));
    EXPECT_FALSE(w.ErrorText().isEmpty()) << "still not a place of the list";
    w.buNext()->click();
    EXPECT_EQ(w.CurrentStep(), 1);
    EXPECT_EQ(w.ErrorText(), QStringLiteral("Il comune \"Borgo San Nessuno\" non è nell'elenco: sceglierlo dall'elenco."));
    Type(w, "edComune", QStringLiteral("Frascati (RM) - 00044"));
    EXPECT_TRUE(w.ErrorText().isEmpty());
    EXPECT_GT(w.Data().comCapId, 0);
    w.buNext()->click();
    ASSERT_EQ(w.CurrentStep(), 2);
    w.buOk()->click();
    ASSERT_EQ(w.ModalResult(), mrOk) << w.ErrorText().toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SSEDINDINDIRIZZO FROM TSED_SEDI")).toString(), QStringLiteral("VIA ROMA 1"));
    EXPECT_FALSE(Scalar(QStringLiteral("SELECT ICOMCAPID FROM TSED_SEDI")).isNull());
}

// On every step each access key (Alt+letter) belongs to one control only.
TEST_F(TfmQxPrimoAvvioTest, AccessKeysAreUniqueOnEachStep)
{
    TfmQxPrimoAvvio w(Conn());
    w.show();
    for (int step = 0; step < 3; ++step) {
        w.GoToStep(step);
        QApplication::processEvents();
        QMap<QKeySequence, QString> owners;
        QStringList texts;
        for (QLabel* l : w.findChildren<QLabel*>())
            if (l->isVisible() && l->buddy())
                texts.append(l->text());
        for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
            if (b->isVisible())
                texts.append(b->text());
        for (const QString& text : texts) {
            const QKeySequence key = QKeySequence::mnemonic(text);
            if (key.isEmpty())
                continue;
            EXPECT_FALSE(owners.contains(key)) << "step " << step << ": " << text.toStdString() << " and "
                                               << owners.value(key).toStdString();
            owners.insert(key, text);
        }
        EXPECT_GE(owners.size(), 4) << step;
    }
    Messages().expect(QStringLiteral("Interrompere"), mrYes);
    w.close();
}

TEST_F(TfmQxPrimoAvvioTest, MunicipalityTypedWithoutAccentsAndSummaryAsTyped)
{
    TfmQxPrimoAvvio w(Conn());
    FillIstituto(w);
    Type(w, "edIstitutoBreve", QStringLiteral("IC %3 100%"));
    w.buNext()->click();
    FillSede(w, QStringLiteral("forli (fc) - 47121"));
    EXPECT_EQ(Label(w, "lbComune"), QStringLiteral("Comune dell'elenco."));
    // The list offers the accented name for the plain one.
    QCompleter* completer = Edit(w, "edComune")->completer();
    ASSERT_NE(completer, nullptr);
    completer->setCompletionPrefix(QStringLiteral("forli"));
    QStringList offered;
    for (int i = 0; completer->setCurrentRow(i); ++i)
        offered.append(completer->currentCompletion());
    EXPECT_TRUE(offered.contains(QString::fromUtf8("FORLÌ (FC) - 47121"))) << offered.join(QLatin1Char('|')).toStdString();
    w.buNext()->click();
    const int year = QxSchoolYearOf(QDate::currentDate());
    EXPECT_TRUE(Label(w, "lbRiepilogo").contains(QStringLiteral("l'istituto IC %3 100%, la sua sede principale SEDE CENTRALE e "
                                                                "l'anno scolastico %1/%2.")
                                                     .arg(QString::number(year), QString::number(year + 1))))
        << Label(w, "lbRiepilogo").toStdString();
}

} // namespace
} // namespace Qx
