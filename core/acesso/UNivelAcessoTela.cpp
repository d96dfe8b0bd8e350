/*
 * Determines what a user may do on a screen, as a level in text, and supplies related manager,
 * menu and operation checks. A window is resolved to its form, whose objectName is the key for
 * FNivelForm; the offline switch can then lower the level found. Master users skip the stored
 * levels. PRegistraNivelAcessoTela must run before TServicosJanelas can use these rules.
 */
#include "core/acesso/UNivelAcessoTela.h"
#include "core/acesso/UModoOffline.h"
#include "core/acesso/UTabelaAcessos.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBanco.h"
#include "core/controles/UServicosJanelas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

bool usuarioMestre(const QString& usuario)
{
  // The comparison is exact, so "admin" in lower case is not a master user.
  return usuario == QLatin1String("ADMIN") || usuario == QLatin1String("MESTRE");
}

// The active MDI child of the program's main window, when there is one.
QWidget* filhoMdiAtivo()
{
  for (QWidget* topo : QApplication::topLevelWidgets()) {
    auto* janela = qobject_cast<QMainWindow*>(topo);
    if (!janela) continue;
    for (QMdiArea* area : janela->findChildren<QMdiArea*>())
      if (QMdiSubWindow* sub = area->activeSubWindow()) return sub->widget() ? sub->widget() : sub;
  }
  return nullptr;
}

QMdiSubWindow* subjanelaDe(QWidget* form)
{
  for (QWidget* w = form; w; w = w->parentWidget())
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
  return nullptr;
}

} // namespace

QString FNivelAcessoTela(const QString& nomeTela)
{
  // Masters are answered before any lookup: "1" offline, "3" otherwise, even for FPDVNFISC.
  if (usuarioMestre(UsuarioAtual)) return FModoOffline() ? QStringLiteral("1") : QStringLiteral("3");
  QString nivel = FNivelForm(nomeTela);
  // Lowers but does not raise: "2" and "3" become "1", while "0" and "1" stay. FPDVNFISC keeps its
  // level offline.
  if (FModoOffline() && (nivel == QLatin1String("2") || nivel == QLatin1String("3"))
      && nomeTela.toUpper() != QLatin1String("FPDVNFISC"))
    nivel = QStringLiteral("1");
  return nivel;
}

QWidget* FJanelaNivelAcesso()
{
  QWidget* form = filhoMdiAtivo();
  // Covers forms outside the MDI area, such as dialogs. The result can still be null when no
  // window is active.
  if (!form) form = QApplication::activeWindow();
  if (auto* sub = qobject_cast<QMdiSubWindow*>(form); sub && sub->widget()) form = sub->widget();
  return form;
}

QString FNivelAcessoTela(QWidget* form)
{
  if (!form) form = FJanelaNivelAcesso();
  if (!form) return QStringLiteral("0");
  if (auto* sub = qobject_cast<QMdiSubWindow*>(form); sub && sub->widget()) form = sub->widget();

  const QString nivel = FNivelAcessoTela(form->objectName());
  // With level "0" the buttons of a form inside an MDI subwindow are disabled, nested ones
  // included; other forms just get the level back. Nothing here enables them again.
  if (nivel == QLatin1String("0") && subjanelaDe(form))
    for (QPushButton* botao : form->findChildren<QPushButton*>()) botao->setEnabled(false);
  return nivel;
}

bool FUsuarioGerente(TConexaoBanco* conexao, const QString& usuario)
{
  // The table is read for masters too; they count as managers whatever GERENTE holds.
  const QString gerente = FBuscaValorCampo(QStringLiteral("CADUSUA"), QStringLiteral("GERENTE"), conexao,
                                           QStringLiteral("USUARIO = :PUSUARIO"), {{QStringLiteral("PUSUARIO"), usuario}});
  return gerente == QLatin1String("S") || usuarioMestre(usuario);
}

QString FFiltroOperacoesUsuario(TConexaoBanco* conexao)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select CodOper From CdOperC_CadUsua Where Usuario = :PUsuario"));
  q.ParamByName(QStringLiteral("PUsuario")).setAsString(UsuarioAtual);
  q.Open();
  // No rows means no restriction: the empty text leaves the caller's query unfiltered.
  if (q.IsEmpty()) return {};
  QStringList codigos;
  for (q.First(); !q.Eof(); q.Next()) {
    // Codes come from the database, but are quoted as SQL literals all the same.
    QString codigo = q.FieldByName(QStringLiteral("CodOper")).AsString();
    codigo.replace(QLatin1Char('\''), QStringLiteral("''"));
    codigos << QLatin1Char('\'') + codigo + QLatin1Char('\'');
  }
  // Starts with " And ", so it must follow an existing condition in a query that exposes CdOperC.
  // Codes 01 and 02 give " And CdOperC.CodOper In ('01','02')".
  return QStringLiteral(" And CdOperC.CodOper In (") + codigos.join(QLatin1Char(',')) + QLatin1Char(')');
}

void PRegistraNivelAcessoTela()
{
  TServicosJanelas::setNivelAcesso([](const QString& tela) { return FNivelAcessoTela(tela); });
}

// Works by menu option on the Acessos table and returns a number; unlike FNivelAcessoTela it does
// not look at offline mode.
int TFuncoesAcesso::FNivelAcesso(TConexaoBanco* conexao, const QString& usuario, const QString& opcaoMenu)
{
  if (usuarioMestre(usuario)) return 3;
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("Select NivelAcess From Acessos Where OpcaoMenu = :OpcaoMenu And Usuario = :Usuario"));
  q.ParamByName(QStringLiteral("OpcaoMenu")).setAsString(opcaoMenu);
  q.ParamByName(QStringLiteral("Usuario")).setAsString(usuario);
  q.Open();
  if (q.IsEmpty()) return 0;
  // The level is kept as text; its first character counts.
  bool ok = false;
  // " 2x" gives 2, while an empty or non-numeric text fails the conversion and gives 0, the same
  // as having no row.
  const int nivel = q.FieldByName(QStringLiteral("NivelAcess")).AsString().trimmed().left(1).toInt(&ok);
  return ok ? nivel : 0;
}
