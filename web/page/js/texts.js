// The page's own texts (overlays, notices, screens) in the game's two languages. Game texts
// come from the module; these are only the ones the page adds around it.
const texts = {
    en: {
        ad: 'Advertisement',
        adBody: 'A short break. The game goes on when you close this.',
        close: 'Close',
        video: 'Rewarded video',
        videoLeft: (s) => `Reward in ${s} s`,
        videoDone: 'Reward earned!',
        videoEarly: 'Close now and you get no reward.',
        badge: 'Ad',
        endTitle: 'Thanks for playing!',
        endText: 'The game has ended. Your progress is saved in this browser.',
        playAgain: 'Play again',
        privacyTitle: 'Privacy',
        privacyText: 'This game keeps your progress (levels, coins, purchases, sound) only in this browser. It sends nothing anywhere.',
        moreGames: 'More games are on the way.',
        loggedOut: 'You are logged out.',
        loading: 'Loading…',
        failed: 'The game could not start',
        noGraphics: '3D view unavailable in this browser; the game runs without it.',
        retry: 'Try again',
        updated: 'The game is ready to play offline.',
    },
    zh: {
        ad: '广告',
        adBody: '稍作休息。关闭后游戏继续。',
        close: '关闭',
        video: '奖励视频',
        videoLeft: (s) => `${s} 秒后获得奖励`,
        videoDone: '已获得奖励！',
        videoEarly: '现在关闭将没有奖励。',
        badge: '广告',
        endTitle: '感谢游玩！',
        endText: '游戏已结束。进度保存在此浏览器中。',
        playAgain: '再玩一次',
        privacyTitle: '隐私',
        privacyText: '本游戏只在此浏览器中保存你的进度（关卡、金币、购买、声音），不向任何地方发送数据。',
        moreGames: '更多游戏即将推出。',
        loggedOut: '你已退出登录。',
        loading: '加载中…',
        failed: '游戏无法启动',
        noGraphics: '此浏览器无法显示 3D 画面；游戏仍可运行。',
        retry: '重试',
        updated: '游戏已可离线游玩。',
    },
};

export function pageTexts(language) {
    return texts[language] || texts.en;
}
