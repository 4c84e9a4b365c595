#include "sessions/kbfFSimpleTabEdit.h"

#include "activations/QxMainForms.h"
#include "framework/TQxQueryCollection.h"
#include "framework/forms/TfrQxSimpleTabEdit.h"

#include <QVBoxLayout>

namespace Qx::Kbf {

TfmkbfSimpleTabEdit::TfmkbfSimpleTabEdit(QWidget* parent) : TfmQxChildDB(parent), m_frame(new TfrQxSimpleTabEdit(this))
{
    setObjectName(QStringLiteral("fmkbfSimpleTabEdit"));
    QxSetFormStyle(this, fsMDIChild);
    m_frame->setObjectName(QStringLiteral("frkbfSimpleTab"));
    setWindowState(Qt::WindowMaximized);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    TQxQueryCollection* data = m_frame->GetDataset();
    data->QxBeforeExec = [this](TQxQueryProp& p, bool f, bool& e) { QxBeforeExec(p, f, e); };
    data->QxAfterExec = [this](TQxQueryProp& p) { QxAfterExec(p); };
}

// A component created here is at once attached to scale 1 when the
// component-scale switch added that statement.
void TfmkbfSimpleTabEdit::QxBeforeExec(TQxQueryProp& prop, bool, bool&)
{
    if (prop.Kind != skInsert)
        return;
    if (prop.TableName == QLatin1String("TCMP_COMPONENTI")) {
        prop.FieldValue->SetValByNames(QStringLiteral("iLocked"), 0);
    } else if (prop.TableName == QLatin1String("TCMPSCA")) {
        prop.FieldValue->SetValByNames(QStringLiteral("iScaId"), 1);
        prop.FieldValue->SetValByNames(QStringLiteral("iCmpId"), m_lastComponent);
        prop.FieldValue->SetValByNames(QStringLiteral("iCmpScaTass"), 0);
        prop.FieldValue->SetValByNames(QStringLiteral("iCmpScaInMedia"), 1);
        prop.FieldValue->SetValByNames(QStringLiteral("iLocked"), 0);
    }
}

void TfmkbfSimpleTabEdit::QxAfterExec(TQxQueryProp& prop)
{
    if (prop.Kind == skInsert && prop.TableName == QLatin1String("TCMP_COMPONENTI"))
        m_lastComponent = prop.FieldValue->GetValByNames(QStringLiteral("QXGENID"));
}

} // namespace Qx::Kbf
