// Stage data the window draws: the camera, and which heroine a character object shows.
#pragma once

#include "platform/Component.h"

namespace engine {

class Camera : public DataComponent<Camera> {
public:
    bool isMain = true;
    float fieldOfViewDegrees = 50.0f;
};

// Marks an object as a heroine on the stage; look picks the model the window draws.
class CharacterModel : public DataComponent<CharacterModel> {
public:
    int look = 0;
};

// The tweening library: the game only initialises it. Unset arguments keep the defaults.
struct TweenSettings {
    bool recycleAllByDefault = false;
    bool useSafeMode = true;
    enum class LogBehaviour { Default, Verbose, ErrorsOnly } logBehaviour = LogBehaviour::ErrorsOnly;
};
struct Tween {
    static void Init() { Init(TweenSettings{}); }
    static void Init(const TweenSettings& settings) { current() = settings; initialised() = true; }
    static TweenSettings& current() { static TweenSettings s; return s; }
    static bool& initialised() { static bool b = false; return b; }
};

}  // namespace engine
