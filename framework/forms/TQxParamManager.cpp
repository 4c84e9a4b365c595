#include "framework/forms/TQxParamManager.h"

#include "framework/QxDbUtils.h"
#include "framework/QxGlobalValues.h"
#include "framework/TQxSQLConnection.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace Qx {

TQxParamManager::TQxParamManager(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("xpmParams"));
    m_layout = new QFormLayout(this);
}

TQxXMLParam& TQxParamManager::AddParam(const QString& name, const QString& caption, const QString& listSelect)
{
    m_params.append(std::make_shared<TQxXMLParam>(name, caption, listSelect));
    return *m_params.last();
}

TQxXMLParam* TQxParamManager::FindParam(const QString& name)
{
    for (auto& p : m_params)
        if (p->Name().compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

void TQxParamManager::FillList(QWidget* control, const QString& select)
{
    auto* combo = qobject_cast<QComboBox*>(control);
    if (!combo)
        return;
    combo->clear();
    for (const QxEnumValue& v : LoadEnumValues(m_connection ? m_connection : qqoQxGlobConn(), select))
        combo->addItem(v.text, v.id);
    combo->setCurrentIndex(-1);
}

void TQxParamManager::Load()
{
    while (m_layout->rowCount() > 0)
        m_layout->removeRow(0);
    for (auto& p : m_params) {
        QWidget* control = nullptr;
        if (p->IsList()) {
            auto* combo = new QComboBox(this);
            combo->setMinimumWidth(200);
            control = combo;
        } else {
            control = new QLineEdit(this);
        }
        control->setObjectName(QStringLiteral("xpc") + p->Name());
        p->m_control = control;
        m_layout->addRow(p->Caption(), control);
        if (AfterCreateCtrl)
            AfterCreateCtrl(control, *p);
        bool doDefault = true;
        if (p->IsList()) {
            if (OnFillListParam)
                OnFillListParam(control, *p, doDefault);
            if (doDefault)
                FillList(control, p->ListSelect());
        }
        p->SetValue(xgvmGlobalVar().Value(p->Name()).toString());
        doDefault = true;
        if (OnReadParam)
            OnReadParam(control, *p, doDefault);
        if (!doDefault)
            continue;
        if (auto* combo = qobject_cast<QComboBox*>(control)) {
            bool ok = false;
            const int id = p->Value().toInt(&ok);
            combo->setCurrentIndex(ok ? combo->findData(id) : -1);
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            edit->setText(p->Value());
        }
    }
}

void TQxParamManager::Apply()
{
    for (auto& p : m_params) {
        QWidget* control = p->Control();
        bool doDefault = true;
        if (OnWriteParam)
            OnWriteParam(control, *p, doDefault);
        if (doDefault) {
            if (auto* combo = qobject_cast<QComboBox*>(control))
                p->SetValue(combo->currentIndex() < 0 ? QStringLiteral("0") : QString::number(combo->currentData().toInt()));
            else if (auto* edit = qobject_cast<QLineEdit*>(control))
                p->SetValue(edit->text());
        }
        xgvmGlobalVar().SetValues(p->Name(), p->Value());
    }
}

} // namespace Qx
