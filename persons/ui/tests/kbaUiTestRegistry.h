#pragma once
// Fixture of the registry's widget tests: a registry form on the test
// database with its filter dialog scripted (each call pushes the next
// filter of the script), and helpers to add persons and to filter the
// pupils of a class.

#include "framework/QxGlobalValues.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/TQxClassRegistry.h"
#include "framework/forms/TfrQxDBRWGrid.h"
#include "persons/data/kbaDDB.h"
#include "persons/data/kbaUAnaFilterSql.h"
#include "persons/ui/kbaFcAnaBase.h"
#include "persons/ui/kbaRAnaBase.h"
#include "persons/ui/kbaUFilterDialog.h"
#include "persons/ui/kbaUForms.h"
#include "testsupport/QxDbTest.h"

#include <QApplication>
#include <QTabWidget>
#include <QList>

#include <memory>

namespace Qx::Test {

// A detail frame of a later issue, as the registry form meets it.
class TfrKbaTestDetail : public TfrQxDBRWGrid {
public:
    explicit TfrKbaTestDetail(QWidget* parent = nullptr) : TfrQxDBRWGrid(parent) {}
};

// The pupils of one class of the current year, as the filter wizard asks
// for them: the pupils' query, the class condition, class and year in the
// description.
inline TAnaFilter KbaClassFilter(int clsId, const QString& clsDesc, const QString& year)
{
    TAnaFilter f = KbaCategoryFilter(afi_CAG_Alunni);
    f.QuerySelect = KbaFilterSql::PupilsQuery(true);
    f.QueryWhere = KbaFilterSql::CategoryCondition(afi_CAG_Alunni) + KbaFilterSql::ClassCondition(clsId) +
                   QStringLiteral("ORDER BY ANA.sAnaCognomeNomeIdx ");
    f.ClsID = clsId;
    f.Descrizione = QStringLiteral("CATEGORIA=Alunni\nANNO SCOLASTICO=%1\nCLASSE=%2").arg(year, clsDesc);
    return f;
}

class KbaFormTest : public QxDbTest {
protected:
    void SetUp() override
    {
        QxDbTest::SetUp();
        xgvmGlobalVar().Clear();
        KbaPackageLoad();
        Kba::KbaRegisterForms();
        for (const char* name : {"TfrKbaTestUno", "TfrKbaTestDue"})
            if (!QxFindClass(QString::fromLatin1(name)))
                TQxClassRegistry::Instance().Register(QString::fromLatin1(name),
                                                      [](QWidget* p) -> QWidget* { return new TfrKbaTestDetail(p); });
        Kba::KbaSetFilterDialog([this](TdmModAnaDB&, const TAnaFilterCAGs&, const TAnaFilterSpecList&, int, TAnaFilter& out) {
            ++m_dialogRuns;
            if (m_script.isEmpty())
                return false;
            out = m_script.takeFirst();
            return true;
        });
    }
    void TearDown() override
    {
        m_form.reset();
        Kba::KbaSetFilterDialog({});
        for (const char* name : {"TfrKbaTestUno", "TfrKbaTestDue"})
            QxUnregisterClass(QString::fromLatin1(name));
        xgvmGlobalVar().Clear();
        QxDbTest::TearDown();
    }

    // A registry form with its first filter pushed, shown.
    Kba::TfmAnaBase& Open(const TAnaFilter& first, const std::function<void(Kba::TfmAnaBase&)>& configure = {})
    {
        m_form = std::make_unique<Kba::TfmAnaBase>();
        if (configure)
            configure(*m_form);
        m_form->DataModule()->AnaFilterPush(first);
        m_form->resize(1000, 700);
        m_form->show();
        QApplication::processEvents();
        return *m_form;
    }
    Kba::TfrAnaBase& Frame() { return *m_form->frAnaSubject(); }
    TQxQueryCollection& List() { return *m_form->DataModule()->xqcAnaBase(); }
    QWidget* PageFrame(int i)
    {
        auto* sheet = qobject_cast<Kba::TAnaBaseTabSheet*>(m_form->pcDetailContainer()->widget(i));
        return sheet ? sheet->SheetFrame.data() : nullptr;
    }

    int InsertPerson(int key, const QString& surname, const QString& name, int cag, const QString& code = QString())
    {
        Exec(QStringLiteral("INSERT INTO TANA_ANAGRAFICHE (IANAID, SANACOGNOME, SANANOME, DANANASCITA, ISEXID, IVOMID, "
                            "SANACOGNOMENOMEIDX) VALUES (?, ?, ?, ?, 1, 1, ?)"),
             {key, surname, name, QDate(2012, 3, 4), surname + QLatin1Char(' ') + name});
        Exec(QStringLiteral("INSERT INTO TANACAG (IANACAGID, IANAID, ICAGID, SANACAGCODE) VALUES (?, ?, ?, ?)"),
             {key, key, cag, code.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(code)});
        return key;
    }

    std::unique_ptr<Kba::TfmAnaBase> m_form;
    QList<TAnaFilter> m_script;
    int m_dialogRuns = 0;
};

} // namespace Qx::Test
