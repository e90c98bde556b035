-- Long work runs as a native task on a thread of its own, and a script waits for it in `Tasks.await`.

local Tasks = {}

-- Returns once the task has ended. A program with a window replaces this by a way that keeps the
-- window alive.
function Tasks.wait(task)
    task.wait(math.huge)
end

-- The task's result; its failure is raised here.
function Tasks.await(task)
    Tasks.wait(task)
    return task.result()
end

-- The one line for a user in an error that a script or a native function raised.
function Tasks.describe(failure)
    return (tostring(failure):gsub("^.-Exception: ", ""):gsub("\n.*", ""))
end

return Tasks
