#pragma once
// The part of a large demo school beyond what the registry's rules save one
// by one: the same persons, families, addresses, contacts and staff records,
// with the values the rules give them (fiscal code, control code, name
// index, civil status, registration number), written in bulk with prepared
// statements inside the caller's transaction.

#include "institute/QxDemoData.h"
#include "persons/data/kbaUDemoPeople.h"

namespace Qx::KbaDemo {

void KbaDemoBulkFill(TQxSQLConnection& connection, const QxDemoSchool& school, TDemoPeople& people, TDemoProgress& progress,
                     int pupils, int staff);

} // namespace Qx::KbaDemo
