// The machine's drives for the drive list of both programs: the scan of the
// letters (kept in the session's drive list until it is freed) and the
// header and rows "DrivList.Header", "DrivList.List.%d" and ".0" made of it.
#pragma once

struct Session;

// Whether the system answers the free-space question; without it the rows
// say that the figures are not available (the caller tells the user).
bool DriveFreeSpaceKnown();
// Scans the drive letters from A (startAtA) or C to Z into the session's
// drive list, after freeing what it held.
void DriveListScan(Session* session, bool startAtA);
// Frees the session's drive records.
void DriveListFree(Session* session);
// Fills the header and the rows from the session's drive list; the count.
int DriveListFillRows(Session* session);
