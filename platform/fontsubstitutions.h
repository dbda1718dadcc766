#pragma once

// Makes the Song face names of the books ("宋体", "SimSun") find the installed Song face,
// AR PL UMing CN, in the font lists and in all printing. Call once after the application
// object exists.
void InstallFontSubstitutions();
