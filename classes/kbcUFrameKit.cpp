#include "classes/kbcUFrameKit.h"

#include "framework/forms/TQxDBCheckBox.h"
#include "framework/forms/TQxDBDateEdit.h"
#include "framework/forms/TQxDBEdit.h"
#include "framework/TQxDataSource.h"
#include "framework/forms/TQxDBGrid.h"
#include "framework/forms/TQxDBLookupEdit.h"
#include "framework/forms/TQxDBNumericEdit.h"
#include "framework/forms/TfrQxDBRW.h"

#include <QHeaderView>

namespace Qx::Kbc {

namespace {

template <class T>
T* bound(TfrQxDBRW* frame, T* control, const char* name, const char* field, const QString& caption)
{
    control->setObjectName(QString::fromLatin1(name));
    control->SetDataSource(frame->xdsMain());
    control->SetDataField(QString::fromLatin1(field));
    frame->AddDetailField(caption, control);
    return control;
}

} // namespace

void KbcColumns(TQxDBGrid* grid, std::initializer_list<TKbcColumn> columns)
{
    grid->ClearColumns();
    for (const TKbcColumn& c : columns)
        grid->AddColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.title), c.width);
    grid->horizontalHeader()->setStretchLastSection(true);
}

TQxDBEdit* KbcEdit(TfrQxDBRW* frame, const char* name, const char* field, const QString& caption)
{
    return bound(frame, new TQxDBEdit, name, field, caption);
}

TQxDBNumericEdit* KbcNumber(TfrQxDBRW* frame, const char* name, const char* field, const QString& caption)
{
    auto* e = bound(frame, new TQxDBNumericEdit, name, field, caption);
    e->setMaximumWidth(120);
    return e;
}

TQxDBDateEdit* KbcDate(TfrQxDBRW* frame, const char* name, const char* field, const QString& caption)
{
    return bound(frame, new TQxDBDateEdit, name, field, caption);
}

TQxDBCheckBox* KbcCheck(TfrQxDBRW* frame, const char* name, const char* field, const QString& caption)
{
    auto* c = new TQxDBCheckBox;
    c->setText(caption);
    return bound(frame, c, name, field, QString());
}

TQxDBLookupEdit* KbcLookup(TfrQxDBRW* frame, const char* name, const char* field, const QString& caption, const QString& keyField,
                           const QString& listField, const QString& select)
{
    auto* l = new TQxDBLookupEdit;
    l->SetListCommandText(select);
    l->SetKeyField(keyField);
    l->SetListField(listField);
    l->SearchCaption = caption;
    return bound(frame, l, name, field, caption);
}

} // namespace Qx::Kbc

#include "framework/TQxQueryCollection.h"

namespace Qx::Kbc {

void KbcFollow(TQxQueryCollection* detail, const QString& param, const QVariant& key)
{
    TQxParam& p = detail->Params().ParamByName(param);
    if (detail->Active() && p.value == key)
        return;
    detail->Close();
    p.SetValue(key);
    if (!key.isNull())
        detail->Open();
}

} // namespace Qx::Kbc
