#pragma once
// Records the sounds that would have played.

#include "platform/sound/Sound.h"

#include <QList>

struct SoundCall {
    QString path;
    bool async = true;
};

class SoundDouble : public sound::SoundBackend {
public:
    QList<SoundCall> calls;

    void play(const QString& path, bool async) override { calls.append({path, async}); }
};
