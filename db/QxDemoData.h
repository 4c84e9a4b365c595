#pragma once
// A small fictitious school for trying the suite: one institute (with its
// aggregate row) and two sites, three school years and their financial
// years, a few hundred pupils with their parents, a few dozen staff.

#include <QSqlDatabase>

#include <functional>

namespace Qx {

// progress(done, total). Raises EQxError when the database already holds
// persons, or on a database error (nothing is written then).
void QxFillDemoData(QSqlDatabase db, std::function<void(int, int)> progress = {});

} // namespace Qx
