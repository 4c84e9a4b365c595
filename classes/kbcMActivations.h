#pragma once
// The classes module's activation data module: the functions it offers the
// host, the module's data sets (created and freed with it), the six code
// tables served by one simple-table form, and the positioning of the
// school-years form on the current year.

#include "classes/qx_classes_core_export.h"

#include <QDate>
#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace Qx {
class TQxAttForm;
class TQxCustomAtt;
class TQxSQLConnection;
class TfrQxSimpleTabEdit;
}

namespace Qx::Kbc {

class TdmkbcDataSets;

enum TkbcTabType { ttOreSett, ttAreeDisc, ttAnniCorso, ttSezioni, ttSperim, ttDiplomi };

class QX_CLASSES_CORE_EXPORT TdmkbcActivations : public QObject {
    Q_OBJECT
public:
    explicit TdmkbcActivations(QObject* parent = nullptr);
    ~TdmkbcActivations() override;

    // Gives the module's data sets their connection.
    void SetConnessione(TQxSQLConnection* connection);

    TQxAttForm* xafClassi = nullptr;
    TQxAttForm* xafPianiStudio = nullptr;
    TQxAttForm* xafCMD = nullptr;
    TQxAttForm* xafMaterie = nullptr;
    TQxAttForm* xafIndirizzi = nullptr;
    TQxAttForm* xafSperimentazioni = nullptr;
    TQxAttForm* xafDiplomi = nullptr;
    TQxAttForm* xafAnniCorso = nullptr;
    TQxAttForm* xafSezioni = nullptr;
    TQxAttForm* xafAreeDisciplinari = nullptr;
    TQxAttForm* xafOreSettimanali = nullptr;
    TQxAttForm* xafAnniScol = nullptr;

    // Today's date for the year rule; tests set it.
    std::function<QDate()> Today = [] { return QDate::currentDate(); };

    // The school year (its first calendar year) the school-years form
    // starts on: the current parameter, else by today's month.
    int CurrentSchoolYear() const;

    void xafTabsBeforeExecute(TQxCustomAtt* activation, bool& canContinue);
    void xafTabsInizializedForm(QWidget* form, TQxCustomAtt* activation);
    void xafAnniScolInizializedForm(QWidget* form, TQxCustomAtt* activation);
    static void ExecSimpleTable(TfrQxSimpleTabEdit* frame, TkbcTabType type);

    // The forms most recently opened by their activations.
    QPointer<QWidget> fmkbcClassi;
    QPointer<QWidget> fmkbcPianiStudio;
    QPointer<QWidget> fmkbcCMD;

private:
    TQxAttForm* Add(const char* name, const QString& caption, const QString& form, int order, bool multiple, int help);
};

// The package-wide instance (null outside the plug-in's life).
QX_CLASSES_CORE_EXPORT TdmkbcActivations* dmkbcActivations();

// The package's load step: creates dmkbcActivations (and with it the data
// sets) and registers the forms by name; the unload step undoes both.
QX_CLASSES_CORE_EXPORT void KbcPackageLoad(TQxSQLConnection* connection);
QX_CLASSES_CORE_EXPORT void KbcPackageUnload();

} // namespace Qx::Kbc
