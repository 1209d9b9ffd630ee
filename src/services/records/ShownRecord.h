#pragma once
// Storing the record a data control shows, and the answer to a data
// control's Error, as every module form and the shared procedures use
// them. Apart from ModuleFormBase so that a file needing only these does
// not depend on the base.

class DataControl;

namespace shownrecord {

// The data controls' error answer of every module form: error 438 is
// ignored, any other gets the standard box; the engine's own message is
// never shown.
void AnswerDataError(int DataErr, int& Response);

// Stores the edits of the record data shows. False when the database
// refused them: the data control has said why and the typed input stays
// in the controls, so the step that needed the store must stop.
bool Store(DataControl* data);

// For a reposition handler: whether data shows one of its stored records,
// for the handler to show. False while a new record is being added, when
// there are no records, and past either end, where it moves back onto the
// first or last record (which repositions again).
bool OnStoredRecord(DataControl* data);

} // namespace shownrecord
