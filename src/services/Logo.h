#pragma once
// The program's logo: loaded once by the main window into its hidden image,
// copied from there into every form's logo image.

class ImageBox;
class QObject;

namespace basVelunda {

// The main window's image that holds the logo; nullptr when there is none.
void SetLogoSource(ImageBox* imgEmpty);

// Gives oLogo the logo picture: an ImageBox or QLabel, or any object with a
// "Picture" property. Nothing happens when there is no logo or no such property.
void SetLogoPicture(QObject* oLogo);

} // namespace basVelunda
