#include "sessions/kbfUFrames.h"

#include "framework/forms/TQxDBCheckBox.h"
#include "framework/forms/TQxDBLookupEdit.h"
#include "framework/forms/TfrQxDB.h"

namespace Qx::Kbf {

TQxDBLookupEdit* KbfLookup(TfrQxDB* frame, const char* name, const char* field, const char* listField, QLatin1String listSql)
{
    auto* l = new TQxDBLookupEdit;
    l->setObjectName(QString::fromLatin1(name));
    l->SetDataSource(frame->xdsMain());
    l->SetDataField(QString::fromLatin1(field));
    l->SetKeyField(QString::fromLatin1(field));
    l->SetListField(QString::fromLatin1(listField));
    l->SetListCommandText(listSql);
    return l;
}

TQxDBCheckBox* KbfCheck(TfrQxDB* frame, const char* field, const char* caption, bool checked)
{
    auto* box = new TQxDBCheckBox(QString::fromUtf8(caption), frame);
    box->setObjectName(QString::fromLatin1(field));
    box->SetDataSource(frame->xdsMain());
    box->SetDataField(QString::fromLatin1(field));
    box->SetDefaultValue(checked);
    return box;
}

} // namespace Qx::Kbf
