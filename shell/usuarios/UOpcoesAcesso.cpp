#include "shell/usuarios/UOpcoesAcesso.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "reporting/textprint/UConfiguraImpressao.h"
#include "reporting/textprint/UPrintFast.h"
#include "shell/principal/UItemMenu.h"
#include <QAction>

namespace {

void oaCarrega(const QObject* pai, const QString& caminho, TConexaoBanco* c, const QString& sistema, const QString& usuario,
               int tipo, QList<TAcessoOpcao>& linhas)
{
  for (QAction* item : FSubItens(pai)) {
    const QString legenda = FLegendaItem(item);
    if (legenda == QLatin1String("-") || legenda == QLatin1String("S&air") || FTagItem(item) == -1 ||
        FHintItem(item) == QLatin1String("DAV"))
      continue;
    if (FTemSubItens(item)) {
      oaCarrega(item, caminho + FLegendaSemAtalho(item) + QStringLiteral(" ->"), c, sistema, usuario, tipo, linhas);
      continue;
    }
    TAcessoOpcao o{item->objectName().toUpper(), caminho + FLegendaSemAtalho(item), {}};
    if (tipo == taTotalModulo) o.nivel = QStringLiteral("3");
    else {
      const int nivel = usuarios::FNivelOpcao(c, sistema, usuario, o.opcaoMenu);
      if (nivel >= 1 && nivel <= 3) o.nivel = QString::number(nivel);
    }
    linhas.append(o);
  }
}

} // namespace

namespace usuarios {

QList<TAcessoOpcao> FOpcoesMenu(const QObject* raiz, TConexaoBanco* conexao, const QString& sistema, const QString& usuario,
                                int tipoAcesso)
{
  QList<TAcessoOpcao> linhas;
  oaCarrega(raiz, {}, conexao, sistema, usuario, tipoAcesso, linhas);
  return linhas;
}

bool PImprimeAcessos(TPrintFast* motor, TConexaoBanco* conexao, const QString& chaveImpressao)
{
  THeaderData& h = motor->HeaderData;
  h.Title1 = QStringLiteral("Relatório de Usuários");
  h.Left2 = NomeFilialAtual;
  h.Left3 = TituloSistema;
  h.ColHeader1 = QStringLiteral("Usuário,000;Sistema,011;Opção,024;Acesso,036;Permissão,048");
  motor->PageWidth = 130;
  if (!FConfiguraImpressao(motor, chaveImpressao)) return false;
  if (motor->Reprint()) {
    motor->ReprintFile();
    return true;
  }
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select Usuario, SistemaC, OpcaoMenu, NivelAcess, Extenso From Acessos"));
  q.Open();
  QString usuarioAnterior, sistemaAnterior;
  bool primeira = true;
  for (q.First(); !q.Eof(); q.Next()) {
    const QString usuario = q.Fields(0).AsString();
    const QString sistema = q.Fields(1).AsString();
    if (primeira || usuario != usuarioAnterior) motor->PrintText({}, usuario, 0, false);
    if (primeira || usuario != usuarioAnterior || sistema != sistemaAnterior) motor->PrintText({}, sistema, 13, false);
    motor->PrintText({}, q.Fields(2).AsString(), 23, false);
    motor->PrintText({}, q.Fields(3).AsString(), 38, false);
    motor->PrintText({}, q.Fields(4).AsString(), 48, true);
    usuarioAnterior = usuario;
    sistemaAnterior = sistema;
    primeira = false;
  }
  motor->NewPage();
  motor->EndDoc();
  return true;
}

} // namespace usuarios
