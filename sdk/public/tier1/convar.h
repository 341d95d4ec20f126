// Console variables and commands. Each module builds its own objects; the
// engine learns of them only when the module registers them through an
// IConCommandBaseAccessor. Everything the engine calls is virtual, so that
// it runs the module's own code.
#pragma once

#define FCVAR_NONE 0
#define FCVAR_NOTIFY (1 << 8)
#define FCVAR_PLUGIN (1 << 18)

#define COMMAND_COMPLETION_MAXITEMS 64
#define COMMAND_COMPLETION_ITEM_LENGTH 64

class ConVar;
class ConCommandBase;

typedef void (*FnChangeCallback)(ConVar* var, const char* pOldString);
typedef void (*FnCommandCallback)();
typedef int (*FnCommandCompletionCallback)(
    const char* partial,
    char commands[COMMAND_COMPLETION_MAXITEMS][COMMAND_COMPLETION_ITEM_LENGTH]);

// Hands each of a module's command bases to the engine.
class IConCommandBaseAccessor
{
public:
    virtual bool RegisterConCommandBase(ConCommandBase* pVar) = 0;

protected:
    ~IConCommandBaseAccessor() = default;
};

class ConCommandBase
{
public:
    // Links the new object at the front of the module's list.
    ConCommandBase(const char* pName, const char* pHelpString, int flags);
    virtual ~ConCommandBase();

    virtual bool IsCommand() const = 0;
    virtual const char* GetName() const;
    virtual const char* GetHelpText() const;
    virtual int GetFlags() const;
    virtual void AddFlags(int flags);
    virtual bool IsRegistered() const;

    ConCommandBase* GetNext() const;
    void SetNext(ConCommandBase* pNext);

    // The module's list of bases, newest first.
    static ConCommandBase* GetCommands();

private:
    friend class ConCommandBaseMgr;

    ConCommandBase* m_pNext;
    bool m_bRegistered;
    const char* m_pszName;
    const char* m_pszHelpString;
    int m_nFlags;

    static ConCommandBase* s_pConCommandBases;
};

class ConVar : public ConCommandBase
{
public:
    ConVar(const char* pName, const char* pDefaultValue, int flags, const char* pHelpString,
           FnChangeCallback callback);
    ConVar(const char* pName, const char* pDefaultValue, int flags, const char* pHelpString,
           bool bMin, float fMin, bool bMax, float fMax, FnChangeCallback callback);
    ~ConVar() override;

    ConVar(const ConVar&) = delete;
    ConVar& operator=(const ConVar&) = delete;

    bool IsCommand() const override;
    // Adds to the variable that holds the value.
    void AddFlags(int flags) override;

    virtual float GetFloat() const;
    // The value cut toward zero, saturated at the ends of int.
    virtual int GetInt() const;
    virtual const char* GetString() const;
    virtual const char* GetDefault() const;

    // Parses the text as a number, clamps it to the bounds (a clamped value
    // is rewritten as "%f" text) and runs the change callback when the text
    // changed.
    virtual void SetValue(const char* pValue);
    virtual void SetValue(float value);
    virtual void SetValue(int value);

private:
    void Create(const char* pDefaultValue, bool bMin, float fMin, bool bMax, float fMax,
                FnChangeCallback callback);
    bool ClampValue(float& value) const;

    ConVar* m_pParent;
    const char* m_pszDefaultValue;
    char* m_pszString;
    float m_fValue;
    int m_nValue;
    bool m_bHasMin;
    float m_fMinVal;
    bool m_bHasMax;
    float m_fMaxVal;
    FnChangeCallback m_fnChangeCallback;
};

class ConCommand : public ConCommandBase
{
public:
    // This console offers no completion, so completionFunc is not kept.
    ConCommand(const char* pName, FnCommandCallback callback, const char* pHelpString = nullptr,
               int flags = 0, FnCommandCompletionCallback completionFunc = nullptr);

    bool IsCommand() const override;
    // Runs the handler.
    virtual void Dispatch();

private:
    FnCommandCallback m_fnCommandCallback;
};

class ConCommandBaseMgr
{
public:
    // Hands every base of the module's list that is not yet registered to the
    // accessor, newest first, and marks it registered.
    static void OneTimeInit(IConCommandBaseAccessor* pAccessor);
};
