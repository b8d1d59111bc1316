// SORT: reorders the texts of the data lines of a task or a label range by
// one or more column fields, each ascending or descending, optionally only
// the excluded or only the non-excluded lines. Lines keep their places with
// their labels and flags; their texts (or the columns within the bounds)
// move. The sort is stable and a descending field gives the exact reverse
// of the ascending order.
#pragma once

struct EditTask;

// Always 0: refusals are reported, and "Sort complete." follows every run.
int CmdSort(EditTask* task, const char* operands);
