// The peer of `tavrin-cli set-icon --group ID -o OUT PROGRAM ICON.ico` for
// bench/compare.sh: the same replacement done with the npm packages resedit
// and pe-library, which live outside the repository.
//
//   node bench/resedit_set_icon.mjs PROGRAM ICON.ico GROUP_ID OUT
//
// RESEDIT_NODE_MODULES names the node_modules folder that holds them
// (default ~/.cache/tavrin-bench/resedit/node_modules).
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { homedir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const modules =
    process.env.RESEDIT_NODE_MODULES || join(homedir(), '.cache', 'tavrin-bench', 'resedit', 'node_modules');
const resolve = createRequire(join(modules, 'resolve-from-here.js')).resolve;
const load = (name) => import(pathToFileURL(resolve(name)).href);
const PE = await load('pe-library');
const ResEdit = await load('resedit');

const [program, iconFile, groupText, out] = process.argv.slice(2);
if (!out) {
    console.error('usage: node resedit_set_icon.mjs PROGRAM ICON.ico GROUP_ID OUT');
    process.exit(2);
}
const groupId = Number(groupText);
const exe = PE.NtExecutable.from(readFileSync(program));
const resources = PE.NtExecutableResource.from(exe);
const group = ResEdit.Resource.IconGroupEntry.fromEntries(resources.entries).find((g) => g.id === groupId);
if (!group) {
    console.error(`${program}: no icon group ${groupId}`);
    process.exit(1);
}
const icon = ResEdit.Data.IconFile.from(readFileSync(iconFile));
ResEdit.Resource.IconGroupEntry.replaceIconsForResource(
    resources.entries, groupId, group.lang, icon.icons.map((item) => item.data));
resources.outputResource(exe);
writeFileSync(out, Buffer.from(exe.generate()));
