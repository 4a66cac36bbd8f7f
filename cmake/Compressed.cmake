# Helpers for the files the install places gzip-compressed (the manual page and the changelog):
# Debian wants both compressed at the highest level and without a time stamp, so that two builds
# of one version give the same package.
find_program(KORVELIN_GZIP gzip REQUIRED)

# korvelin_gzip(<input> <output>): writes <output> compressed from <input>, at configure time,
# like the configure_file() that wrote <input>; CMake runs again when the input's source changes.
function(korvelin_gzip input output)
  execute_process(COMMAND ${KORVELIN_GZIP} -9 -n -c ${input} OUTPUT_FILE ${output}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip could not compress ${input} into ${output}")
  endif()
endfunction()

# korvelin_changelog_date(<YYYY-MM-DD> <variable>): the day as a Debian changelog's trailer
# writes it, "Tue, 15 Dec 2026 00:00:00 +0000". The weekday comes from Sakamoto's method.
function(korvelin_changelog_date day variable)
  if(NOT day MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
    message(FATAL_ERROR "KORVELIN_RELEASE_DATE is '${day}'; write it as YYYY-MM-DD")
  endif()
  set(year ${CMAKE_MATCH_1})
  set(two_digit_day ${CMAKE_MATCH_3})
  math(EXPR month "1${CMAKE_MATCH_2} - 100")
  math(EXPR day_of_month "1${CMAKE_MATCH_3} - 100")
  if(month LESS 1 OR month GREATER 12 OR day_of_month LESS 1 OR day_of_month GREATER 31)
    message(FATAL_ERROR "KORVELIN_RELEASE_DATE '${day}' is no date; write it as YYYY-MM-DD")
  endif()
  set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(weekday_names Sun Mon Tue Wed Thu Fri Sat)
  math(EXPR index "${month} - 1")
  list(GET month_offsets ${index} offset)
  list(GET month_names ${index} month_name)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day_of_month}) % 7")
  list(GET weekday_names ${weekday} weekday_name)
  set(${variable} "${weekday_name}, ${two_digit_day} ${month_name} ${year} 00:00:00 +0000"
      PARENT_SCOPE)
endfunction()
