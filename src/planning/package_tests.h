// Yes/no questions on the working order code (and a few flags of the data): which kind of
// set it is and which options its package fits. Each returns 0 for no and nonzero for yes.
#pragma once

#include <cstdint>

namespace quillon {

int16_t IsStandardPackage();            // package digit 0 to 5
int16_t IsEnhancedPackage();            // package digit 6 to 9
int16_t PackageHasCtcss();              // 1, 2, 5, 7, 8, 9
int16_t PackageHasDtmf();               // 2, 3, 8
int16_t PackageHasSelcall();            // 4, 5, 9
int16_t IsStandardSelcallPackage();     // 4, 5
int16_t IsEnhancedSelcallPackage();     // 9
int16_t PackageHasEconomiser();
int16_t PackageHasRxLockout();
int16_t SelcallOpensOnCall();
int16_t SelcallAlwaysOpen();
int16_t StandardSelcallNoIdentities();
int16_t EnhancedSelcallNoIdentities();
int16_t ShowStandardIdentities();
int16_t ShowEnhancedIdentities();
int16_t SelcallAlarmOff();
int16_t SelcallAlarmSingleShot();
int16_t SelcallAlarmRepeat();
int16_t ShowStandardAlarmSequence();
int16_t SequencesUseSecondSystem();
int16_t FieldNeverShown();
int16_t FrenchSystemShown();

}  // namespace quillon
