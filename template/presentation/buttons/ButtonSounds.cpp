/*
 * Looks the sound service up anew on each call and drops the request silently when there is none.
 */
#include "template/presentation/buttons/ButtonSounds.h"

#include "template/foundation/Zuvo.h"
#include "template/presentation/audio/SoundService.h"

namespace templ::buttons {

void PlaySound(std::string_view name) {
    if (SoundService* service = Zuvo::GetService<SoundService>()) service->Play(name);
}

} // namespace templ::buttons
