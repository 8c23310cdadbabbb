#pragma once

#include <QString>

namespace topics {

// "Resource_" followed by the topic number in decimal, minus sign kept.
QString topicResourceName(int number);

// The display text of topic `number`, read afresh from the program's resources on every call.
// Throws platform::EResNotFound when the topic has no resource.
QString LoadTopicText(int number);

} // namespace topics
