#include "activations/QxCWoalUser.h"

#include "activations/QxCAttUser.h"
#include "framework/forms/QxGuard.h"
#include "reports/QxCRptTreeView.h"
#include "engine/outlookbar/TmxOutlookBar.h"
#include "framework/QxExceptions.h"

namespace Qx {

namespace {

template <class T>
T* checkedCast(QObject* object, const char* expected)
{
    if (auto* t = qobject_cast<T*>(object))
        return t;
    throw EQxInternalError(QStringLiteral("Conversione di tipo non valida: %1 non è un %2")
                               .arg(object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("nil"),
                                    QString::fromLatin1(expected)));
}

} // namespace

QWidget* TQxOLWoalCont::InternalShowPage(TQxCustomApg* apg)
{
    auto* bar = checkedCast<TmxOutlookBar>(RealControl(), "TmxOutlookBar");
    bar->CreateHeader(apg->Caption());
    return bar->Header(bar->HeaderCount() - 1);
}

QWidget* TQxOLWoalCont::InternalShowAtt(TQxCustomAtt* att, QWidget* parent)
{
    auto* header = checkedCast<TmxOutlookBarHeader>(parent, "TmxOutlookBarHeader");
    if (qobject_cast<TQxAttObj*>(att)) {
        auto* bar = header->Bar();
        auto* button = new TOutlookButton(bar);
        button->setText(att->Caption());
        button->setObjectName(QStringLiteral("btn") + att->objectName());
        connect(button, &TOutlookButton::clicked, this, [this, button] { ExecuteNotify(button); });
        button->SetLargeImages(bar->Images());
        button->SetImageIndex(att->ImageIndex());
        button->SetTransparent(false);
        header->AddButton(button);
        return button;
    }
    if (auto* report = qobject_cast<TQxAttReport*>(att)) {
        auto* tree = new Rpt::TQxRptTreeView;
        header->SetClientWidget(tree);
        tree->SetActivation(report);
        // A catalogue that cannot be read says so and leaves the bar whole.
        QxGuard([&] { tree->SetCodAppl(report->CodAppl()); });
        return tree;
    }
    return nullptr;
}

void TQxOLWoalCont::FocusPage(TQxCustomApg* apg)
{
    if (auto* header = qobject_cast<TmxOutlookBarHeader*>(apg->HeaderControl()))
        header->Bar()->SetActiveHeader(header);
}

void TQxOLWoalCont::ExecuteNotify(QObject* sender)
{
    if (auto* att = qobject_cast<TQxCustomAtt*>(QxTag(sender)))
        RunActivation(att);
}

} // namespace Qx
