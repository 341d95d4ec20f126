// Engine and game interfaces that the plug-in requires at load but never
// calls: only their version strings matter here.
#pragma once

class IFileSystem;
class IServerPluginHelpers;
class IEngineTrace;
class IUniformRandomStream;
class INetworkStringTableContainer;

#define FILESYSTEM_INTERFACE_VERSION "VFileSystem012"
#define INTERFACEVERSION_ISERVERPLUGINHELPERS "ISERVERPLUGINHELPERS001"
#define INTERFACEVERSION_ENGINETRACE_SERVER "EngineTraceServer003"
#define VENGINE_SERVER_RANDOM_INTERFACE_VERSION "VEngineRandom001"
#define INTERFACENAME_NETWORKSTRINGTABLESERVER "VEngineServerStringTable001"
