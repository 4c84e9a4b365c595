#pragma once
// The filter frame: an XML description of the filterable fields in, an SQL
// condition out. The user puts together conditions (field, operator, value)
// joined by AND or OR. Field names come only from the description (and must
// be plain column names); values never enter the text as typed: numbers and
// dates are checked and written in SQL form, texts are quoted with their
// single quotes doubled — or, with GetCondition(params), bound as
// parameters QXF1, QXF2...
//
// The description:
//   <filtro>
//     <campo nome="SANACOGNOME" titolo="Cognome" tipo="testo"/>
//     <campo nome="DANANASCITA" titolo="Data di nascita" tipo="data"/>
//     <campo nome="IANAID" titolo="Codice" tipo="intero"/>   (also "decimale")
//   </filtro>

#include "framework/forms/qx_forms_export.h"
#include "framework/forms/TfrQxBase.h"

#include <QVector>

class QComboBox;
class QLineEdit;
class QTreeWidget;

namespace Qx {

class TQxParams;

enum TQxFilterOp { fopEqual, fopNotEqual, fopLess, fopLessEqual, fopGreater, fopGreaterEqual,
                   fopStarts, fopContains, fopIsNull, fopNotNull };

class QX_FORMS_EXPORT TfrQxFiltro : public TfrQxBase {
    Q_OBJECT
public:
    struct Field {
        QString name, caption, type; // type: testo, intero, decimale, data
    };
    struct Condition {
        QString field;
        TQxFilterOp op = fopEqual;
        QString value; // as typed (dates dd/mm/yyyy)
    };

    explicit TfrQxFiltro(QWidget* parent = nullptr);

    // Raises EQxError for a description that cannot be read.
    void SetXMLFilter(const QString& xml);
    QString XMLFilter() const { return m_xml; }
    QVector<Field> Fields() const { return m_fields; }

    void AddCondition(const QString& field, TQxFilterOp op, const QString& value);
    void ClearConditions();
    QVector<Condition> Conditions() const { return m_conditions; }
    void SetJoinOr(bool orJoin);

    // The condition with literals; empty without conditions. Raises
    // EQxError for a value that does not fit its field.
    QString GetCondition() const;
    // The condition with parameters, whose values are added to params.
    QString GetCondition(TQxParams& params) const;

    static QString OperatorCaption(TQxFilterOp op);

    // Filter data files: the conditions as structured data (field, operator
    // number, value, and how they are joined), never as SQL. Loading checks
    // every field against the description and every operator and value,
    // and builds the condition anew; a file that does not fit raises
    // EQxError and leaves the conditions as they were.
    //   <filtrodati unione="E|O"><condizione campo="..." operatore="0" valore="..."/></filtrodati>
    QString FilterData() const;
    void SetFilterData(const QString& data);
    void SaveToFile(const QString& path) const;
    void LoadFromFile(const QString& path);
    void SetDataFileInitialDir(const QString& dir) { m_dataDir = dir; }
    QString DataFileInitialDir() const { return m_dataDir; }

private:
    QString Build(TQxParams* params) const;
    const Field* FindField(const QString& name) const;
    void RefreshList();
    void AddFromEditors();

    void OpenWithDialog();
    void SaveWithDialog();

    QString m_xml;
    QString m_dataDir;
    QVector<Field> m_fields;
    QVector<Condition> m_conditions;
    bool m_or = false;
    QComboBox* m_field = nullptr;
    QComboBox* m_op = nullptr;
    QComboBox* m_join = nullptr;
    QLineEdit* m_value = nullptr;
    QTreeWidget* m_list = nullptr;
};

} // namespace Qx
