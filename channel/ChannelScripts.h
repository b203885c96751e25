#pragma once
// Registration of the publisher-services scripts: channel glue, reward panels, ads manager.
namespace channel {

void registerChannelScripts();

}  // namespace channel
