#pragma once
// The program's logo: loaded once by the main window into its hidden image,
// copied from there into every form's logo image.

class ImageBox;
class QLabel;
class QObject;
class QString;
class QWidget;

namespace basVelunda {

// The main window's image that holds the logo; nullptr when there is none.
void SetLogoSource(ImageBox* imgEmpty);

// Gives oLogo the logo picture: an ImageBox or QLabel, or any object with a
// "Picture" property. Nothing happens when there is no logo or no such property.
void SetLogoPicture(QObject* oLogo);

// A dialog's hidden title label (lblFormTitle, its text the title) and its
// hidden logo image (imgLOGO), made as children of dialog.
QLabel* HiddenTitle(QWidget* dialog, const QString& title);
ImageBox* HiddenLogo(QWidget* dialog);

} // namespace basVelunda
