// Texts in the game's two languages: the page's own (overlays, notices, screens), and the
// Chinese of the scene texts the module shows (buttons, headings, panels). The game's own
// notices, the briefing and the mail line come from the module already in the player's
// language and pass through unchanged.
import { roles } from './roles.js';

const texts = {
    en: {
        title: 'Animal Rescue',
        ad: 'Advertisement',
        adTitle: 'A short break',
        adBody: 'The game goes on when you close this.',
        close: 'Close',
        video: 'Rewarded video',
        videoLeft: (s) => `Reward in ${s} s`,
        videoDone: 'Reward earned!',
        videoEarly: 'Close now and you get no reward.',
        badge: 'Ad',
        badgeName: 'Ad: advertisement, tap to close',
        endTitle: 'Thanks for playing!',
        endText: 'The game has ended. Your progress is saved in this browser.',
        playAgain: 'Play again',
        privacyTitle: 'Privacy',
        privacyText: 'This game keeps your progress (levels, coins, purchases, sound) only in this browser. It sends nothing anywhere.',
        moreGames: 'More games are on the way.',
        loggedOut: 'You are logged out.',
        progressNotKept: 'This browser keeps no saved games for this page: you can play, but your progress will not be kept.',
        loading: 'Loading…',
        loadingLevel: 'Loading the level…',
        levelOfSet: (set, n) => `${set === 0 ? 'City' : 'Wild'} rescue ${n}`,
        failed: 'The game could not start',
        noGraphics: '3D view unavailable in this browser; the game runs without it.',
        retry: 'Try again',
        updated: 'The game is ready to play offline.',
        updateReady: 'A new version is ready: tap to update',
        stopped: (what) => `The game stopped: ${what}`,
        contentUnreadable: 'The game content could not be read.',
        levelLocked: (n) =>
            n > 1
                ? `Level ${n} is locked. Win level ${n - 1} to open it, or tap “Open the next level” and watch a video.`
                : `Level ${n} is locked. Tap “Open the next level” and watch a video to open it.`,
        coins: 'coins',
        install: 'Install the game',
        watchAgain: 'Watch again',
        replaySpeed: (x) => `${x}×`,
        leaveReplay: 'Leave the replay',
        replayEnded: 'End of the replay',
        reportProblem: 'Report a problem',
        ghostOn: 'Ghost: on',
        ghostOff: 'Ghost: off',
        ghostAhead: (t) => `${t} ahead of your ghost`,
        ghostBehind: (t) => `${t} behind your ghost`,
        buttons: { previous: 'Previous', next: 'Next', 'previous page': 'Previous page', 'next page': 'Next page', pause: 'Pause' },
        star: (n) => (n === 1 ? '1 star' : `${n} stars`),
        pictures: { 'title-en': 'Animal Rescue', 'title-zh': '动物救援', lock: 'Locked' },
    },
    zh: {
        title: '动物救援',
        ad: '广告',
        adTitle: '休息一下',
        adBody: '关闭后游戏继续。',
        close: '关闭',
        video: '奖励视频',
        videoLeft: (s) => `${s} 秒后获得奖励`,
        videoDone: '已获得奖励！',
        videoEarly: '现在关闭将没有奖励。',
        badge: '广告',
        badgeName: '广告：点击关闭',
        endTitle: '感谢游玩！',
        endText: '游戏已结束。进度保存在此浏览器中。',
        playAgain: '再玩一次',
        privacyTitle: '隐私',
        privacyText: '本游戏只在此浏览器中保存你的进度（关卡、金币、购买、声音），不向任何地方发送数据。',
        moreGames: '更多游戏即将推出。',
        loggedOut: '你已退出登录。',
        progressNotKept: '此浏览器不为本页保存游戏：可以继续玩，但进度不会保留。',
        loading: '加载中…',
        loadingLevel: '关卡加载中…',
        levelOfSet: (set, n) => `${set === 0 ? '城市救援' : '野外救援'} 第 ${n} 关`,
        failed: '游戏无法启动',
        noGraphics: '此浏览器无法显示 3D 画面；游戏仍可运行。',
        retry: '重试',
        updated: '游戏已可离线游玩。',
        updateReady: '新版本已就绪：点按更新',
        stopped: (what) => `游戏已停止：${what}`,
        contentUnreadable: '无法读取游戏内容。',
        levelLocked: (n) =>
            n > 1 ? `第 ${n} 关尚未解锁。通过第 ${n - 1} 关即可解锁，或点击“解锁下一关”观看视频。` : `第 ${n} 关尚未解锁。点击“解锁下一关”观看视频即可解锁。`,
        coins: '金币',
        install: '安装游戏',
        watchAgain: '观看回放',
        replaySpeed: (x) => `${x}×`,
        leaveReplay: '退出回放',
        replayEnded: '回放结束',
        reportProblem: '报告问题',
        ghostOn: '幽灵：开',
        ghostOff: '幽灵：关',
        ghostAhead: (t) => `比幽灵快 ${t}`,
        ghostBehind: (t) => `比幽灵慢 ${t}`,
        buttons: { previous: '上一个', next: '下一个', 'previous page': '上一页', 'next page': '下一页', pause: '暂停' },
        star: (n) => `${n} 星`,
        pictures: { 'title-en': 'Animal Rescue', 'title-zh': '动物救援', lock: '未解锁' },
    },
};

export function pageTexts(language) {
    return texts[language] || texts.en;
}

// The name a screen reader reads for a button that shows a sign or nothing, by the button's
// role and hint (a rating star's hint is its number); null for the rest, which read their
// own text.
export function buttonNameFor(pageText) {
    return (/** @type {string} */ role, /** @type {string} */ hint) => {
        if (role === roles.star && Number(hint) > 0) return pageText.star(Number(hint));
        return pageText.buttons[`${role} ${hint}`] ?? pageText.buttons[role] ?? null;
    };
}

// What a tap on a button that does nothing yet says: a locked level (its label is its number)
// opens with the win of the level before it, or with a video. Null for the rest.
export function refusalReason(/** @type {any} */ item, /** @type {any} */ pageText) {
    const n = item?.role === roles.level ? Number(item.text) : NaN;
    return Number.isInteger(n) && n > 0 ? pageText.levelLocked(n) : null;
}

// The scene texts in Chinese, by their English words. Digits, signs and the texts the game
// writes itself (coins, prices, the clock, the briefing) need no entry.
export const sceneTextsZh = {
    'Animal Rescue': '动物救援',
    'Loading...': '加载中…',
    'Loading the level...': '关卡加载中…',
    'Get ready for the rescue!': '准备好去救援吧！',
    // main menu
    Play: '开始游戏',
    'Sound on': '打开声音',
    Mute: '静音',
    'Rate us': '给我们评分',
    'More apps': '更多应用',
    Exit: '退出',
    'Log out': '退出登录',
    Privacy: '隐私政策',
    'More games': '更多游戏',
    // the mail row before the channel's answer: the game's own Chinese for it
    'email:': '客服邮箱:',
    'Do you really want to leave?': '确定要离开吗？',
    Yes: '是',
    No: '否',
    'Quit now': '立即退出',
    'Log out of your account?': '要退出账号吗？',
    Cancel: '取消',
    'Show more apps': '查看更多应用',
    Close: '关闭',
    'Do you like the game?': '喜欢这个游戏吗？',
    Rate: '评分',
    Again: '重来',
    Later: '以后再说',
    // showrooms
    'Choose your ambulance': '选择你的救护车',
    'Choose your robot': '选择你的机器人',
    'Purchased!': '购买成功！',
    'Not enough coins': '金币不足',
    Buy: '购买',
    Select: '选择',
    'Get coins': '获取金币',
    'Go!': '出发！',
    Back: '返回',
    Skins: '皮肤',
    'Watch a video for 5000 coins?': '观看视频获得 5,000 金币？',
    Watch: '观看',
    'No thanks': '不用了',
    'Unlock skin': '解锁皮肤',
    // level selection
    'City rescues': '城市救援',
    // the levels' places
    'Fountain square': '喷泉广场',
    'Building site': '建筑工地',
    'Canal bridge': '运河桥',
    'City park': '城市公园',
    'Road works': '道路施工',
    Harbour: '港口',
    'Market street': '集市街',
    Stadium: '体育场',
    'Lakeside town': '湖畔小镇',
    'Old town': '老城区',
    'Forest trail': '林间小路',
    'River and footbridge': '河流与小桥',
    'Farm meadow': '农场草地',
    'Hilltop ring': '山顶环路',
    'Lake causeway': '湖上堤道',
    'Rocky canyon': '岩石峡谷',
    'Marsh boardwalk': '沼泽栈道',
    'Flooded farm': '被淹的农场',
    'Orchard maze': '果园迷宫',
    'Mountain pass': '山口',
    'Wild rescues': '野外救援',
    'Open the next level': '解锁下一关',
    Home: '主页',
    'Watch a video to open the next level?': '观看视频解锁下一关？',
    'Leave the game?': '要离开游戏吗？',
    // level
    Reset: '复位',
    Go: '前进',
    Stop: '停止',
    Fly: '飞行',
    Drive: '驾驶',
    'Start the rescue': '开始救援',
    'Rescue the animal!': '救出小动物！',
    OK: '好的',
    Paused: '已暂停',
    Resume: '继续',
    Restart: '重新开始',
    'Well done! +coins': '干得好！金币到手',
    'Next level': '下一关',
    'Play again': '再玩一次',
    'The animal could not be saved': '没能救出小动物',
    'Time ran out': '时间到了',
    'You fell in the water': '你掉进水里了',
    'Try again': '再试一次',
    'Watch a video to restart': '观看视频重新开始',
    'You rescued every animal of this set!': '这一组的小动物全部获救了！',
    'Quit the game?': '要退出游戏吗？',
    'Careful, water ahead!': '小心，前方有水！',
    'Careful, the canal is right here!': '小心，运河就在这里！',
    'The quay ends here: mind the harbour!': '码头到头了：小心港口！',
    'Mind the lake!': '小心湖水！',
    'The river is deep: cross by the bridge!': '河水很深：从桥上过去！',
    'Stay on the shore, not in the lake!': '待在岸上，别进湖里！',
    'Deep pools ahead: keep to the dry ground!': '前方有深水池：走干地！',
    'Flood water ahead: find a dry way round!': '前方有洪水：绕道走干路！',
    'The pier is narrow: mind the harbour!': '码头很窄：小心港口的水！',
    'The causeway is narrow: the shore is safer!': '堤道很窄：走岸边更安全！',
    'Deep pools ahead: keep to the boardwalk!': '前方有深水潭：请走木栈道！',
    'Flood water ahead: the track is narrow!': '前方有洪水：小路很窄！',
    'Mind the mountain stream!': '小心山间溪流！',
};

// English shown in place of a scene text, where the scene's words read badly on screen.
const sceneTextsEn = {
    'Loading...': 'Loading…',
    'Loading the level...': 'Loading the level…',
    'Watch a video for 5000 coins?': 'Watch a video for 5,000 coins?',
};

// Texts that the game types letter by letter: a part typed so far shows as the same share of
// the translation.
const typed = ['Get ready for the rescue!'];

// Texts without letters (digits, signs, "II", "<") show as they are.
export const needsTranslation = (text) => /[A-Za-z]{2,}/.test(text) && !/^[IVX]+$/.test(text);

export function sceneTextFor(language) {
    const table = language === 'zh' ? sceneTextsZh : sceneTextsEn;
    return (text) => {
        if (typeof text !== 'string' || text === '') return text;
        const found = table[text];
        if (found !== undefined) return found;
        if (language !== 'zh') return text;
        const whole = typed.find((t) => t.startsWith(text));
        if (whole && sceneTextsZh[whole]) {
            const zh = [...sceneTextsZh[whole]];
            return zh.slice(0, Math.max(1, Math.round((text.length / whole.length) * zh.length))).join('');
        }
        return text;
    };
}

// Coin counts and prices, written one way everywhere: the digits grouped by thousands
// ("15,000"), with no currency sign (the coin beside it says what they are). The game's labels
// write them "$ 15000", " 15000", "$15,000" or "15,000"; anything else is not a count.
// The grouping is written out: the browser's own number formatting loads its locale data on
// first use, which holds the main thread for a long moment on a slow phone.
export function coinText(text) {
    if (typeof text !== 'string') return text;
    const m = /^\s*\$?\s*(-?[\d,]+)\s*$/.exec(text);
    if (!m) return text;
    const n = Number(m[1].replace(/,/g, ''));
    if (!Number.isSafeInteger(n)) return text;
    return String(n).replace(/\B(?=(\d{3})+$)/g, ',');
}
