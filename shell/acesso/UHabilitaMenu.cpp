#include "shell/acesso/UHabilitaMenu.h"
#include "core/acesso/UTabelaAcessos.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "shell/principal/UItemMenu.h"
#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

const QString kLegendaProgresso = QStringLiteral("Configurando Níveis de Acessos");

void habilitaPai(QObject* pai)
{
  if (auto* item = qobject_cast<QAction*>(pai)) item->setEnabled(true);
  else if (auto* menu = qobject_cast<QMenu*>(pai)) menu->menuAction()->setEnabled(true);
}

bool tabelaTemChave(const QString& chave)
{
  const QString form = chave.toUpper();
  for (const auto& l : TTabelaAcessos::get()->linhas())
    if (l.FORM == form) return true;
  return false;
}

[[noreturn]] void menuInvalido(const QString& mensagem)
{
  TMessageUtil::PMostra(TTipoMensagem::Erro, QStringLiteral("Informação"), mensagem);
  throw EMenuInvalido(mensagem);
}

} // namespace

THabilitaMenu::THabilitaMenu(TOpcoesHabilitaMenu opcoes) : m_opcoes(std::move(opcoes))
{
  m_acessos = TAcessosUsuario::FCarrega(m_opcoes.conexao, m_opcoes.usuario, m_opcoes.sistema);
  m_usaCheckout = FUsaCheckout(m_opcoes.conexao, m_opcoes.empresa);
}

void THabilitaMenu::PAnimaTitulo()
{
  m_pontos = (m_pontos + 1) % 4;
  if (m_opcoes.legenda) m_opcoes.legenda(kLegendaProgresso + QString(m_pontos, QLatin1Char('.')));
}

void THabilitaMenu::registraChaves(const QString& hint, const QString& nivel)
{
  const QStringList chaves = hint.split(QLatin1Char(';'));
  for (int i = 0; i < chaves.size(); ++i) {
    const QString& chave = chaves[i];
    if (chave.isEmpty()) continue;
    // The last key is recorded only when no earlier item recorded it.
    if (i == chaves.size() - 1 && tabelaTemChave(chave)) continue;
    TTabelaAcessos::get()->definir(chave.toUpper(), nivel);
    TSessao::get()->setNivelAcesso(nivel, chave.toUpper());
  }
}

bool THabilitaMenu::PHabilitaMenu(QObject* pai)
{
  bool habilitou = false;
  for (QAction* item : FSubItens(pai)) {
    if (item->isSeparator()) continue;
    item->setEnabled(false);

    if (FTemSubItens(item)) {
      if (PHabilitaMenu(item)) {
        item->setEnabled(true);
        habilitaPai(pai);
        habilitou = true;
      }
      continue;
    }

    const QString nivel = m_acessos.FNivelItem(item->objectName());
    QString hint = FHintItem(item);
    if (!nivel.isEmpty() && nivel != QLatin1String("0")) {
      const QString nome = item->objectName();
      if (nome.size() > 8)
        menuInvalido("O item de menu " + nome.toUpper() + ": " + FLegendaItem(item) + " possui mais de 8 caracteres." +
                     "\r" + "Altere esse item para iniciar o sistema.");
      if (hint.isEmpty() && FLegendaItem(item) != QLatin1String("-"))
        menuInvalido("O item de menu " + nome + ": " + FLegendaItem(item) + " Está sem o hint definido." + "\r" +
                     " Preencha o campo hint com o nome do form.");
      if (hint.toUpper() == QLatin1String("FCADOPER") && m_usaCheckout) hint = QStringLiteral("frmCadastroOperadores");
      if (hint != QLatin1String("Sair")) registraChaves(hint, nivel);
      item->setEnabled(true);
      habilitaPai(pai);
      PAnimaTitulo();
      habilitou = true;
    }
    if (hint == QLatin1String("Sair")) item->setEnabled(true);
    if (m_opcoes.sistema == QLatin1String("RNF") &&
        (hint == QLatin1String("Tabulacoes") || hint == QLatin1String("FrmAtualizaBD") || hint == QLatin1String("Parametros")))
      item->setVisible(m_opcoes.usuario == QLatin1String("ADMIN"));
  }
  if (m_opcoes.habilitaBotoes) m_opcoes.habilitaBotoes();
  return habilitou;
}

void PCarregaOpcoes(QMenuBar* menu, const TOpcoesHabilitaMenu& opcoes, bool mostraProgresso,
                    const std::function<void()>& desabilitaCampos)
{
  if (desabilitaCampos) desabilitaCampos();
  TOpcoesHabilitaMenu o = opcoes;
  if (!mostraProgresso) o.legenda = nullptr;
  if (o.legenda) o.legenda(kLegendaProgresso + QStringLiteral("..."));
  TSessao::get()->limparNiveisAcesso();
  THabilitaMenu habilita(std::move(o));
  if (habilita.PHabilitaMenu(menu)) menu->setEnabled(true);
}
