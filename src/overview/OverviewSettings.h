#pragma once
// What the overview shows for each module, as data: the saved query, the
// module form, the icon, the tab-button captions, the grid's columns, the
// module filters and the special button. One table drives every module;
// the main window applies it (no per-module code).

#include <QString>
#include <QStringList>

#include <vector>

namespace overview {

inline constexpr int TodayModule = 0;
inline constexpr int MediaModule = 5;
inline constexpr int CashBookModule = 8;
inline constexpr int UserDataModule = 12;
inline constexpr int OptionsModule = 20;
inline constexpr int ModuleCount = 21;

struct Column {
    const char* caption;
    const char* widthClass;     // "DB", "WB", "LF", "XF", "MF", "KF"
    const char* field;          // "" takes the caption as the field
};

// A predefined selection: a saved query opened in place of the overview's.
// For the cash book the box index is the voucher type the query takes.
struct ModuleFilter {
    const char* caption;
    const char* query;
};

struct ModuleSettings {
    int module = 0;
    const char* query = "";             // "" for the options page
    const char* form = "";              // "" for personal data and options
    int icon = 0;                       // picture number of the module icon
    std::vector<const char*> tabButtons;
    std::vector<Column> columns;        // empty for the media library: by kind
    std::vector<ModuleFilter> filters;
    const char* special = "";           // caption of the special button
    int linkArea = -1;                  // area index of the link manager
};

// Caption of module-bar entry k (0 .. 20); "" outside.
QString ModuleCaption(int module);
// Settings of modules 1 .. 20; nullptr for the Today page and outside.
const ModuleSettings* SettingsFor(int module);
// Module whose settings carry this icon number; -1 for none.
int ModuleOfIcon(int icon);

// The media library's kinds, in list order ("CD" .. "Bücher").
QStringList MediaKinds();
// Columns of media kind 0 .. 4; empty for any other index.
const std::vector<Column>& MediaKindColumns(int kind);

// The parameters of the cash book's voucher-type query.
inline constexpr const char* VoucherTypeParameter = "SelectedParameterID";
inline constexpr const char* AccountParameter = "SelectedKontoID";
inline constexpr const char* MediaKindParameter = "SelectedCDAVTyp";
// The media library's query over every kind, read by the filter rows.
inline constexpr const char* MediaAllKindsQuery = "qryCDAV_PandoComplettiOneParameter";
inline constexpr const char* MediaKindField = "EintragTypNummer";

} // namespace overview
