#pragma once
// The shared file dialog object: callers set its properties, call ShowOpen
// or ShowSave and read FileName. Properties keep their values between uses,
// so whatever a caller does not set is left from the previous one.

#include <QString>
#include <QStringList>

class FileDialog {
public:
    // Flags bits the dialog honours.
    static constexpr int OverwritePrompt = 0x2;     // save: ask before replacing a file
    static constexpr int HideReadOnly = 0x4;        // no read-only box (ours never has one)
    static constexpr int AllowMultiSelect = 0x200;  // open: several files at once
    static constexpr int FileMustExist = 0x1000;    // open: only existing files

    static constexpr int CancelErrorNumber = 32755;

    QString DialogTitle;
    QString Filter;        // "description|pattern;pattern|description|pattern"
    int FilterIndex = 0;   // 1-based; the filter used last after the dialog
    QString FileName;      // several files: folder, then names, separated by NUL
    QString InitDir;
    int Flags = 0;
    bool CancelError = false;

    // On cancel FileName becomes "" and, with CancelError, AppError 32755
    // ("Abbrechen wurde ausgewählt.") is raised.
    void ShowOpen();
    void ShowSave();

    // The chosen files as full paths (one or several; empty after a cancel).
    QStringList FileNames() const;

    // "Bilder|*.bmp;*.jpg" -> {"Bilder (*.bmp *.BMP *.jpg *.JPG)"}; "*.*" means every file.
    static QStringList NameFilters(const QString& filter);
    // FileName text for a choice of one or several files of one folder.
    static QString JoinFileNames(const QStringList& paths);

private:
    void show(bool save);

    QString m_lastFolder; // where the last choice was made, for the next start
};
