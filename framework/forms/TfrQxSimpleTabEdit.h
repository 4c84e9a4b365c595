#pragma once
// The simple-table frame: a select and a list of field properties are
// enough for a code table editor. Execute builds the grid columns and the
// detail controls from the properties (an integer gets a number edit, a
// text an upper-case edit whose control-creation callback may change it)
// and opens the frame's own collection, which writes its changes itself
// against the select's table.
//
// The size value: for a text, its largest length in characters; for both
// kinds the grid column width is derived from it, between 40 and 300
// pixels.

#include "framework/forms/qx_forms_export.h"
#include "framework/forms/TfrQxDBRWGrid.h"

#include <QVector>
#include <functional>
#include <memory>

namespace Qx {

enum TQxSimpleTabType { sttInteger = 0, sttText = 4 };

struct QX_FORMS_EXPORT TQxSimpleTabProp {
    QString FieldName;
    QString Caption;
    int DataType = sttText; // TQxSimpleTabType
    qint64 Size = 0;
    // Called with the control created for the field.
    std::function<void(QWidget* control)> OnCreateCtrl;
};

class QX_FORMS_EXPORT TQxSimpleTabProps {
public:
    TQxSimpleTabProp& Add();
    TQxSimpleTabProp& Add(const QString& field, const QString& caption, int dataType, qint64 size);
    int Count() const { return int(m_items.size()); }
    TQxSimpleTabProp& operator[](int i) { return m_items[i]; }
    void Clear() { m_items.clear(); }

private:
    QVector<TQxSimpleTabProp> m_items;
};

class QX_FORMS_EXPORT TfrQxSimpleTabEdit : public TfrQxDBRWGrid {
    Q_OBJECT
public:
    explicit TfrQxSimpleTabEdit(QWidget* parent = nullptr);
    ~TfrQxSimpleTabEdit() override;

    void SetCommandText(const QString& sql);
    TQxQueryCollection* GetDataset() const { return m_data.get(); }
    TQxSimpleTabProps& Props() { return m_props; }
    void Execute();
    // The detail control of a field; null when none.
    QWidget* ControlOf(const QString& field) const;

private:
    void ClearControls();

    std::unique_ptr<TQxQueryCollection> m_data;
    TQxSimpleTabProps m_props;
    QList<QWidget*> m_controls;
};

} // namespace Qx
