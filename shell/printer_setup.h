// The session's printer setup: the system's print box and the record it
// fills (printer, device context, copies), kept in the session for every
// later print; and the printing device made from it. Both programs use it.
#pragma once

struct Session;
class PrintDevice;

// Shows the system's print box for the session's printer setup, making a
// record first when there is none (a device context asked for, no page
// numbers, no selection, no printing to a file, one copy). OK keeps the
// record as the session's setup; cancel drops a record made for this call.
void PrinterSetupRun(Session* session);

// A fresh setup record of this platform's size with the flags above, owned
// by the caller (PrinterSetupRecordFree); null when memory is short.
void* PrinterSetupRecordNew(void* owner);
// Frees a setup record with the device context and handles it holds.
void PrinterSetupRecordFree(void* record);

// A printing device for the printer of the session's setup (owned by the
// caller); null when the session has none.
PrintDevice* PrinterDeviceOpen(Session* session);
