#pragma once

#include <QString>

namespace topics {

// "Resource_" followed by the topic number in decimal, minus sign kept.
QString topicResourceName(int number);

// The display text of topic `number`, read afresh from the program's resources on every call.
// Throws platform::EResNotFound when the topic has no resource.
QString LoadTopicText(int number);

// The introduction the reading pane shows at start, as text (the stored form holds the pane's
// copy). Throws platform::EResNotFound when the program carries none.
QString loadIntroduction();

} // namespace topics
