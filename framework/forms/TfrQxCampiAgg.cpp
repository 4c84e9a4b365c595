#include "framework/forms/TfrQxCampiAgg.h"

#include "framework/TQxDataSource.h"
#include "framework/TQxSQLConnection.h"
#include "framework/forms/TQxDBDateEdit.h"
#include "framework/forms/TQxDBEdit.h"
#include "framework/forms/TQxDBNumericEdit.h"

#include <QFormLayout>
#include <QSqlField>

namespace Qx {

TfrQxCampiAgg::TfrQxCampiAgg(QWidget* parent) : TfrQxBase(parent)
{
    setObjectName(QStringLiteral("frQxCampiAgg"));
    m_layout = new QFormLayout(this);
    m_layout->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
}

void TfrQxCampiAgg::SetFieldRightSpacing(int spacing)
{
    QMargins m = m_layout->contentsMargins();
    m.setRight(spacing);
    m_layout->setContentsMargins(m);
}

void TfrQxCampiAgg::SetDataSource(TQxDataSource* source)
{
    m_source = source;
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = source ? source->DataSet() : nullptr;
    if (m_dataSet)
        connect(m_dataSet, &TQxQueryCollection::AfterOpen, this, &TfrQxCampiAgg::BuildControls);
    BuildControls();
}

QString TfrQxCampiAgg::CaptionOf(const QString& field)
{
    QString f = field;
    if (f.size() > 1 && f.at(0).isLetter() && QStringLiteral("ISDLFN").contains(f.at(0).toUpper()))
        f = f.mid(1);
    return f.left(1).toUpper() + f.mid(1).toLower();
}

void TfrQxCampiAgg::Clear()
{
    while (m_layout->rowCount() > 0)
        m_layout->removeRow(0);
    m_shown.clear();
}

void TfrQxCampiAgg::BuildControls()
{
    Clear();
    TQxQueryCollection* ds = m_dataSet;
    if (!ds || !ds->Active())
        return;
    static const QStringList bookkeeping = {QStringLiteral("ILOCKED"), QStringLiteral("DDELETE"), QStringLiteral("DINSERT"),
                                            QStringLiteral("DSTART"), QStringLiteral("DEND")};
    const QString key = ds->KeyFieldName();
    for (int i = 0; i < ds->FieldCount(); ++i) {
        const QString name = ds->FieldName(i).toUpper();
        if (name == key || bookkeeping.contains(name))
            continue;
        const int type = ds->Record().field(i).metaType().id();
        IQxDBControl* control = nullptr;
        QWidget* widget = nullptr;
        if (type == QMetaType::QDate || type == QMetaType::QDateTime) {
            auto* e = new TQxDBDateEdit(this);
            control = e;
            widget = e;
        } else if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Short || type == QMetaType::Double) {
            auto* e = new TQxDBNumericEdit(this);
            e->SetDecimals(type == QMetaType::Double ? 2 : 0);
            control = e;
            widget = e;
        } else {
            auto* e = new TQxDBEdit(this);
            control = e;
            widget = e;
        }
        widget->setObjectName(QStringLiteral("xca") + name);
        control->SetDataSource(m_source);
        control->SetDataField(name);
        m_layout->addRow(CaptionOf(name), widget);
        m_shown.append(name);
    }
}

} // namespace Qx
