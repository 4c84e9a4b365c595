#pragma once
// The search of specialisations and experimentations: the catalogue lists
// one school type at a time, chosen in "Tipo scuola" above the list; it
// starts on the type of the class's specialisation, or for a new class on
// the type of the institute (characters 3 and 4 of its active site's code).

#include "classes/qx_classes_core_export.h"
#include "framework/forms/TfmQxSearch.h"

class QComboBox;

namespace Qx::Kbc {

class QX_CLASSES_CORE_EXPORT TfmKbcSearchSper : public TfmQxSearch {
    Q_OBJECT
public:
    explicit TfmKbcSearchSper(QWidget* parent = nullptr);

    QComboBox* cbSchoolType() const { return m_types; }
    QString SchoolTypeCod() const { return m_code; }
    void SetSchoolTypeCod(const QString& code);
    void RefreshSperimentaz(const QString& code);
    // The school type of an institute: characters 3 and 4 of the code of
    // its active site; empty when it has none.
    static QString GetDefaultSchoolType(TQxSQLConnection* connection, int iDwgId);

private:
    QComboBox* m_types;
    QString m_code;
};

} // namespace Qx::Kbc
