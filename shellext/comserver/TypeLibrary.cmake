# zub_type_library(<name> <idl> <out-var>): compiles <idl> with widl into
# <name>.tlb and sets <out-var> to a generated resource script that binds it
# as TYPELIB resource 1; list that script among the DLL's sources.
find_program(ZUB_WIDL x86_64-w64-mingw32-widl REQUIRED)
function(zub_type_library name idl out_var)
  set(tlb ${CMAKE_CURRENT_BINARY_DIR}/${name}.tlb)
  add_custom_command(OUTPUT ${tlb}
    COMMAND ${ZUB_WIDL} -t -o ${tlb} -L /usr/lib/x86_64-linux-gnu/wine/x86_64-windows ${idl}
    DEPENDS ${idl}
    COMMENT "widl ${name}.idl")
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${name}_tlb.rc)
  file(WRITE ${rc} "1 TYPELIB \"${tlb}\"\n")
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${tlb})
  set(${out_var} ${rc} PARENT_SCOPE)
endfunction()
