# Tidies the roff that scdoc writes, without changing how a page reads:
# scdoc puts a paragraph macro (.P) after every blank line of its source, also
# where no paragraph follows: right after a section heading, before the next
# heading, twice in a row, or just before the end of an indented block. Such
# macros are dropped, and one before the end of a block moves behind it, so
# that `mandoc -T lint` finds nothing to skip.
/^\.P$/ {
  if (!after_heading) pending = 1
  next
}
/^\.S[HS]( |$)/ { pending = 0 }
/^\.RE$/ {
  print
  next
}
{
  if (pending) print ".P"
  pending = 0
  print
  after_heading = ($0 ~ /^\.S[HS]( |$)/)
}
