#include "framework/QxExceptions.h"
#include "framework/QxGlobalValues.h"
#include "framework/forms/QxFormsRegistration.h"
#include "framework/forms/TQxApplication.h"
#include "framework/forms/TQxClassRegistry.h"
#include "framework/forms/TQxDBDateEdit.h"
#include "framework/forms/TQxDBEdit.h"
#include "framework/forms/TQxDBGrid.h"
#include "framework/forms/TQxDataSetActions.h"
#include "framework/forms/TQxDBLookupEdit.h"
#include "framework/forms/TQxGuiMessageService.h"
#include "framework/forms/TQxParamManager.h"
#include "framework/forms/TfmQxChildDB.h"
#include "framework/forms/TfmQxChildDBAna.h"
#include "framework/forms/TfmQxSearch.h"
#include "framework/forms/TfmQxWizard.h"
#include "framework/forms/TfrQxDBRWGridAna.h"
#include "framework/forms/TfrQxVuoto.h"
#include "QxFormsTestBase.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qx;

namespace {

class FormsTest : public Test::QxFormsTest {};

// A child form with one registry frame over the test table.
class TfmProva : public TfmQxChildDBAna {
public:
    explicit TfmProva(TQxQueryCollection* c, QWidget* parent = nullptr) : TfmQxChildDBAna(parent)
    {
        auto* layout = new QVBoxLayout(this);
        frame = new TfrQxDBRWGridAna(this);
        frame->setObjectName(QStringLiteral("frProva"));
        frame->SetDataSet(c);
        name = new TQxDBEdit;
        name->setObjectName(QStringLiteral("xdeNome"));
        name->SetDataSource(frame->xdsMain());
        name->SetDataField(QStringLiteral("SPRVNOME"));
        frame->AddDetailField(QStringLiteral("Nome"), name);
        date = new TQxDBDateEdit;
        date->SetDataSource(frame->xdsMain());
        date->SetDataField(QStringLiteral("DPRVDATA"));
        frame->AddDetailField(QStringLiteral("Data"), date);
        frame->grFrame()->AddColumn(QStringLiteral("IPRVID"), QStringLiteral("Codice"), 60);
        frame->grFrame()->AddColumn(QStringLiteral("SPRVNOME"), QStringLiteral("Nome"), 160);
        frame->grFrame()->AddColumn(QStringLiteral("DPRVDATA"), QStringLiteral("Data"), 90);
        layout->addWidget(frame);
    }
    void FormCreate() override { ++created; }
    void FormDestroy() override { ++destroyed; }
    TfrQxDBRWGridAna* frame = nullptr;
    TQxDBEdit* name = nullptr;
    TQxDBDateEdit* date = nullptr;
    int created = 0, destroyed = 0;
};

TEST_F(FormsTest, CloseAsksToSaveWhileEditing)
{
    Fill(12);
    TfmProva form(&m_c);
    form.resize(640, 420);
    form.show();
    EXPECT_EQ(form.created, 1);
    m_c.Open();
    form.OpenFormDatasets();
    EXPECT_FALSE(form.GetModificato());

    // Annulla keeps the form open, No drops the change, Sì saves it.
    m_c.Edit();
    form.name->selectAll();
    form.name->insert(QStringLiteral("Modificato"));
    form.name->setModified(true);
    emit form.name->textEdited(form.name->text());
    EXPECT_TRUE(form.GetModificato());
    Messages().expect(QStringLiteral("Salvare le modifiche?"), mrCancel);
    EXPECT_FALSE(form.close());
    EXPECT_EQ(m_c.State(), dsEdit);
    QApplication::processEvents(); // the idle update of the actions
    Qx::Test::QxFormsTest::Grab(form, QStringLiteral("forms_child_detail"));
    Messages().expect(QStringLiteral("Salvare le modifiche?"), mrYes);
    EXPECT_TRUE(form.close());
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SPRVNOME FROM TPRV_PROVE WHERE IPRVID = 1")).toString(), QStringLiteral("Modificato"));
    EXPECT_EQ(form.destroyed, 1);

    form.show();
    m_c.Edit();
    form.name->selectAll();
    form.name->insert(QStringLiteral("Perso"));
    emit form.name->textEdited(form.name->text());
    Messages().expect(QStringLiteral("Salvare le modifiche?"), mrNo);
    EXPECT_TRUE(form.close());
    EXPECT_EQ(m_c.State(), dsBrowse);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT SPRVNOME FROM TPRV_PROVE WHERE IPRVID = 1")).toString(), QStringLiteral("Modificato"));
    EXPECT_EQ(form.destroyed, 1); // once only
}

TEST_F(FormsTest, FailedSaveKeepsTheFormOpen)
{
    Fill(1);
    TfmProva form(&m_c);
    form.show();
    m_c.Open();
    m_c.QxBeforeUpdate = [](TQxQueryCollection&) { throw EQxError(QStringLiteral("Salvataggio rifiutato")); };
    m_c.Edit();
    Messages().expect(QStringLiteral("Salvare le modifiche?"), mrYes);
    Messages().expect(QStringLiteral("Salvataggio rifiutato"));
    EXPECT_FALSE(form.close());
    EXPECT_EQ(m_c.State(), dsEdit);
    m_c.Cancel();
    EXPECT_TRUE(form.close());
}

TEST_F(FormsTest, GridFrameLayoutIsUsable)
{
    Fill(40);
    m_c.PacketRecords = 25;
    TfmProva form(&m_c);
    form.resize(640, 420);
    form.show();
    m_c.Open();
    QApplication::processEvents();
    form.frame->SetInfoPanelCaption(QStringLiteral("ALUNNI   "));
    form.frame->SetInfoPanelLongText(QStringLiteral("FILTRO CORRENTE"));
    QApplication::processEvents();
    form.frame->RefreshActionListList();
    const QString path = Qx::Test::QxFormsTest::Grab(form, QStringLiteral("forms_child_grid"));
    EXPECT_FALSE(QImage(path).isNull());
    // Every record button is on the tool bar, with its Italian caption.
    for (const char* name : {"obxacFirst", "obxacInsert", "obxacEdit", "obxacDelete", "obxacPost", "obxacCancel", "obxacRefresh"})
        EXPECT_NE(form.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(form.frame->xacInsert()->text(), QStringLiteral("&Nuovo"));
    form.RefreshFrameList();
    EXPECT_EQ(form.GetFrameCount(), 1);
    EXPECT_EQ(form.GetFrames(0), form.frame);
}

// Two pages of the form, each with a frame holding an edit.
class TfmDuePagine : public TfmQxChildGen {
public:
    TfmDuePagine()
    {
        auto* layout = new QVBoxLayout(this);
        pages = new QTabWidget;
        for (int i = 0; i < 2; ++i) {
            auto* frame = new TfrQxVuoto;
            frame->setObjectName(QStringLiteral("frPagina%1").arg(i));
            edits[i] = new QLineEdit;
            frame->ClientLayout()->addWidget(edits[i]);
            pages->addTab(frame, QStringLiteral("Pagina %1").arg(i + 1));
        }
        layout->addWidget(pages);
    }
    QTabWidget* pages = nullptr;
    QLineEdit* edits[2] = {};
};

TEST(ChildFormTest, FrameKeysAndPageClicksMoveTheFocusBetweenFrames)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* outside = new QPushButton(QStringLiteral("Attivazione"));
    layout->addWidget(outside);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    outside->setFocus();
    // Opened from elsewhere, the form takes the focus into its first frame.
    auto* form = new TfmDuePagine;
    layout->addWidget(form);
    form->show();
    QApplication::processEvents();
    ASSERT_EQ(form->GetFrameCount(), 2);
    EXPECT_TRUE(form->edits[0]->hasFocus());
    // F11 skips the frame on the hidden page.
    QTest::keyClick(form->edits[0], Qt::Key_F11);
    EXPECT_TRUE(form->edits[0]->hasFocus());
    // A click on the second page's tab gives its frame the focus, also
    // when the focus was outside every frame.
    QTabBar* bar = form->pages->tabBar();
    bar->setFocus();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QApplication::processEvents();
    EXPECT_EQ(form->pages->currentIndex(), 1);
    EXPECT_TRUE(form->edits[1]->hasFocus());
    EXPECT_EQ(form->CurrentFrame(), form->GetFrames(1));
}

TEST_F(FormsTest, SearchFormChoosesARow)
{
    QxRegisterFormsClasses();
    QxRegisterFormsClasses(); // twice is harmless
    auto search = std::unique_ptr<TfmQxSearch>(
        TQxClassRegistry::Instance().CreateAs<TfmQxSearch>(QStringLiteral("TfmQxSearch")));
    search->SetCommandText(QStringLiteral("SELECT ISEXID, SSEXLDESC, SSEXSDESC FROM TSEX_SESSO WHERE ##WHERE## ORDER BY ##ORDERBY##"));
    search->GetFields(0)->SetFieldName(QStringLiteral("SSEXLDESC"));
    search->GetFields(0)->SetTitle(QStringLiteral("Sesso"));
    search->GetFields(0)->SetIndexed(true);
    search->GetFields(1)->SetFieldName(QStringLiteral("SSEXSDESC"));
    search->GetFields(1)->SetTitle(QStringLiteral("Sigla"));
    search->GetFields(1)->SetIndexed(true);
    search->ReposCursor(2);
    search->OpenList();
    EXPECT_EQ(search->GetDataSet()->FieldValue(QStringLiteral("SSEXLDESC")).toString(), QStringLiteral("FEMMINA"));
    EXPECT_EQ(search->grSearch()->ColumnCount(), 2);
    search->edSearch()->setText(QStringLiteral("non"));
    EXPECT_EQ(search->GetDataSet()->FieldValue(QStringLiteral("ISEXID")).toInt(), 3);
    search->SetSearchColumn(1);
    EXPECT_TRUE(search->GetDataSet()->CommandText().contains(QStringLiteral("ORDER BY SSEXSDESC")));
    EXPECT_TRUE(search->Search(QStringLiteral("m")));
    search->accept();
    EXPECT_EQ(search->ModalResult(), mrOk);
    EXPECT_EQ(search->GetKeyValue(), QVariant(1));
    EXPECT_EQ(search->GetResultValue(QStringLiteral("SSEXLDESC")).toString(), QStringLiteral("MASCHIO"));
    QxUnregisterFormsClasses();
}

TEST_F(FormsTest, LookupSearchFormReturnsTheKey)
{
    Fill(1);
    m_c.Open();
    TQxDBLookupEdit sex;
    sex.SetDataSource(&m_ds);
    sex.SetDataField(QStringLiteral("ISEXID"));
    sex.SetListCommandText(QStringLiteral("SELECT ISEXID, SSEXLDESC FROM TSEX_SESSO WHERE ##WHERE## ORDER BY ISEXID"));
    sex.SetListField(QStringLiteral("SSEXLDESC"));
    QString shownText;
    sex.OnSetSearchQuery = [](TQxDBLookupEdit*, TfmQxSearch*, QString& text) { text = QStringLiteral("(ISEXID > 1)"); };
    sex.OnShowSearchForm = [&](TQxDBLookupEdit*, TfmQxSearch* form) {
        shownText = form->CommandText();
        // The user picks the last row and confirms.
        QTimer::singleShot(0, form, [form] {
            form->GetDataSet()->Last();
            form->accept();
        });
    };
    m_ds.Edit();
    EXPECT_TRUE(sex.ShowSearchForm());
    EXPECT_EQ(shownText, QStringLiteral("SELECT ISEXID, SSEXLDESC FROM TSEX_SESSO WHERE (ISEXID > 1) ORDER BY ##ORDERBY##"));
    EXPECT_EQ(m_c.FieldValue(QStringLiteral("ISEXID")).toInt(), 3);
    EXPECT_EQ(sex.KeyValue(), 3);
}

TEST(WizardTest, PathsRestrictTheSteps)
{
    TfmQxWizard w;
    for (int i = 0; i < 4; ++i)
        w.AddPage(new QLabel(QStringLiteral("Passo %1").arg(i + 1)), QStringLiteral("Passo %1").arg(i + 1));
    EXPECT_FALSE(w.buPrior()->isEnabled());
    EXPECT_TRUE(w.buNext()->isEnabled());
    EXPECT_FALSE(w.buOk()->isEnabled());
    w.Paths().Add(QStringLiteral("breve"), {0, 2, 3});
    w.SetActivePath(QStringLiteral("breve"));
    EXPECT_TRUE(w.Next());
    EXPECT_EQ(w.pcMain()->currentIndex(), 2);
    EXPECT_TRUE(w.Prior());
    EXPECT_EQ(w.pcMain()->currentIndex(), 0);
    w.accept(); // not on the last step: refused
    EXPECT_EQ(w.ModalResult(), 0);
    w.Next();
    w.Next();
    EXPECT_FALSE(w.Next());
    EXPECT_TRUE(w.buOk()->isEnabled());
    w.accept();
    EXPECT_EQ(w.ModalResult(), mrOk);
    EXPECT_THROW(w.SetActivePath(QStringLiteral("nessuno")), EQxInternalError);
    EXPECT_FALSE(w.pcMain()->tabBar()->isVisible());
}

TEST_F(FormsTest, ParamManagerReadsAndWritesGlobalValues)
{
    xgvmGlobalVar().SetValues(QStringLiteral("QXUP_PROVA"), QStringLiteral("2"));
    xgvmGlobalVar().SetValues(QStringLiteral("QXUP_NOTA"), QStringLiteral("testo"));
    TQxParamManager pm;
    pm.SetDBConnection(&Conn());
    pm.ApplCodeList = {QStringLiteral("QX=")};
    pm.AddParam(QStringLiteral("QXUP_PROVA"), QStringLiteral("Sesso"), QStringLiteral("SELECT ISEXID, SSEXLDESC FROM TSEX_SESSO ORDER BY ISEXID"));
    pm.AddParam(QStringLiteral("QXUP_NOTA"), QStringLiteral("Nota"));
    pm.AddParam(QStringLiteral("QXUP_PROPRIO"), QStringLiteral("Proprio"), QStringLiteral("SELECT 1, 'x' FROM RDB$DATABASE"));
    QStringList created;
    pm.AfterCreateCtrl = [&](QWidget* c, TQxXMLParam& p) {
        created << p.Name();
        EXPECT_EQ(c, p.Control());
    };
    pm.OnFillListParam = [&](QWidget* c, TQxXMLParam& p, bool& doDefault) {
        if (p.Name() == QLatin1String("QXUP_PROPRIO")) {
            qobject_cast<QComboBox*>(c)->addItem(QStringLiteral("Mio"), 77);
            doDefault = false;
        }
    };
    pm.Load();
    EXPECT_EQ(created.size(), 3);
    auto* combo = qobject_cast<QComboBox*>(pm.FindParam(QStringLiteral("qxup_prova"))->Control());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText(), QStringLiteral("FEMMINA"));
    auto* own = qobject_cast<QComboBox*>(pm.FindParam(QStringLiteral("QXUP_PROPRIO"))->Control());
    EXPECT_EQ(own->count(), 1);
    combo->setCurrentIndex(2);
    own->setCurrentIndex(-1);
    pm.Apply();
    EXPECT_EQ(xgvmGlobalVar().Value(QStringLiteral("QXUP_PROVA")).toString(), QStringLiteral("3"));
    EXPECT_EQ(xgvmGlobalVar().Value(QStringLiteral("QXUP_NOTA")).toString(), QStringLiteral("testo"));
    EXPECT_EQ(xgvmGlobalVar().Value(QStringLiteral("QXUP_PROPRIO")).toString(), QStringLiteral("0"));
    for (const char* n : {"QXUP_PROVA", "QXUP_NOTA", "QXUP_PROPRIO"})
        xgvmGlobalVar().Remove(QString::fromLatin1(n));
}

TEST(GuiMessageServiceTest, ItalianButtonsAndAnswers)
{
    TQxGuiMessageService gui;
    QStringList seen;
    auto clickLater = [&](const QString& caption) {
        QTimer::singleShot(0, [&, caption] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* b : box->buttons())
                seen << b->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == caption)
                    b->click();
        });
    };
    clickLater(QStringLiteral("No"));
    EXPECT_EQ(gui.show(QxMessage{QString(), QStringLiteral("Confermi?"), mtConfirmation, mbYesNoCancel, mrYes, 0}), mrNo);
    seen.sort(); // the order on screen is the platform's
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Annulla"), QStringLiteral("No"), QStringLiteral("Sì")}));
    seen.clear();
    clickLater(QStringLiteral("Sì"));
    EXPECT_EQ(gui.show(QxMessage{QString(), QStringLiteral("Eliminare?"), mtConfirmation, mbYesNo, mrNo, 0}), mrYes);
    clickLater(QStringLiteral("Annulla"));
    EXPECT_EQ(gui.show(QxMessage{QString(), QStringLiteral("Procedere?"), mtWarning, mbOkCancel, mrOk, 0}), mrCancel);
    clickLater(QStringLiteral("OK"));
    EXPECT_EQ(gui.show(QxMessage{QString(), QStringLiteral("Fatto."), mtInformation, mbOk, mrOk, 0}), mrOk);
}

// A message names the form the user works in, or else the suite.
TEST(GuiMessageServiceTest, TitledWithTheFormsCaptionOrTheSuitesName)
{
    TQxGuiMessageService gui;
    QString title;
    const auto answerLater = [&] {
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            box->buttons().first()->click();
        });
    };
    answerLater();
    gui.show(QxMessage{QString(), QStringLiteral("Fatto."), mtInformation, mbOk, mrOk, 0});
    EXPECT_EQ(title, QStringLiteral("QX Suite"));

    // A form inside a main window: its own caption, not the main window's.
    QWidget main;
    main.setWindowTitle(QStringLiteral("Finestra principale"));
    auto* form = new QWidget(&main);
    form->setWindowTitle(QStringLiteral("Festività"));
    auto* edit = new QLineEdit(form);
    main.show();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    edit->setFocus();
    answerLater();
    gui.show(QxMessage{QString(), QStringLiteral("Fatto."), mtInformation, mbOk, mrOk, 0});
    EXPECT_EQ(title, QStringLiteral("Festività"));
    answerLater();
    gui.show(QxMessage{QStringLiteral("Titolo proprio"), QStringLiteral("Fatto."), mtInformation, mbOk, mrOk, 0});
    EXPECT_EQ(title, QStringLiteral("Titolo proprio"));
}

// Qt's own texts in Italian: the context menu of every text field.
TEST(QtTranslationsTest, TextFieldMenuInItalian)
{
    QObject owner;
    ASSERT_TRUE(TQxApplication::LoadQtTranslations(&owner));
    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            texts.append(a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0));
    EXPECT_TRUE(texts.contains(QStringLiteral("Copia"))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Incolla")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Seleziona tutto")));
    EXPECT_NE(QKeySequence(Qt::CTRL | Qt::Key_PageUp).toString(QKeySequence::NativeText), QStringLiteral("Ctrl+PgUp"));
}

} // namespace
