import glob,statistics,collections,re
g=collections.defaultdict(list); sets=collections.defaultdict(list)
for f in sorted(glob.glob('/tmp/dribble-logs/*.out')):
    n=f.split('/')[-1].rsplit('-',1)[0]
    if n.startswith('ko'): continue
    t=open(f).read()
    if 'progress_m_per_min' not in t: continue
    d=dict(kv.split('=') for kv in t.split() if '=' in kv)
    grp='cand' if (n.startswith('cand') or n=='m0s046') else ('main' if n.startswith('main') else None)
    if grp: g[grp].append(d); sets[grp].append(n)
for k,runs in g.items():
    pr=[float(d['progress_m_per_min']) for d in runs]
    meds=[]
    for s in sorted(set(sets[k])):
        rr=[float(d['progress_m_per_min']) for d,n in zip(runs,sets[k]) if n==s]
        if len(rr)==5: meds.append((s,statistics.median(rr)))
    m=lambda key: statistics.mean(float(d[key]) for d in runs)
    print(k,len(runs),'median %.2f'%statistics.median(pr),'falls',sum(int(d['falls']) for d in runs),'seen min %.3f'%min(float(d['close_seen_share']) for d in runs),
      'with %.2f to %.2f turn %.2f tab %.2f lost %.1f restarts %.1f'%(m('walk_with_ball_share'),m('walk_to_ball_share'),m('turn_share'),m('turn_around_share'),m('balls_lost'),m('restarts')),
      'min run %.2f'%min(pr), 'towards+x', sum(1 for x in pr if x>0))
    print('  sets', ' '.join('%s=%.2f'%s for s in meds))
