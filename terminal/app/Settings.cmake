# The Terminal's settings store, the help opener, the loader of its string
# table's texts and the small routines the Terminal's pages share.
zub_add_part(zubterminalsettings
  SOURCES BitMasks.cpp DaysOfMonth.cpp HelpTopic.cpp MailNotifySettings.cpp SettingsStore.cpp
          TerminalText.cpp
  LIBS zubmsgserver zubengine zubbase)
# The help opener's message is in HelpTopic.rc, which the one resource script
# of each program that uses the store includes.
