#include "core/funcoes/UVariaveisGlobais.h"

QString SistemaAtual;
QString RazaoEmpresa;
QString RazaoEmpresaAux;
QString TituloSistema;
int AnoBaseAtual = 0;
QString OrdemPadrao;
QString LivreFornecedor1;
QString LivreFornecedor2;
bool TemTipoDoctosF = false;
bool IntegracaoAtiva = false;

QString EmpresaAtual;
QString UsuarioAtual;
QString DataMovAtual;
QString NomeFilialAtual;
QString UFFilialAtual;
bool ContasFilialAtiva = false;
QString MascaraCtbAtual;
QString UrlDataAnalytics;
QString TokenDataAnalytics;

void PLimpaVariaveisGlobais()
{
  SistemaAtual.clear();
  RazaoEmpresa.clear();
  RazaoEmpresaAux.clear();
  TituloSistema.clear();
  AnoBaseAtual = 0;
  OrdemPadrao.clear();
  LivreFornecedor1.clear();
  LivreFornecedor2.clear();
  TemTipoDoctosF = false;
  IntegracaoAtiva = false;
  EmpresaAtual.clear();
  UsuarioAtual.clear();
  DataMovAtual.clear();
  NomeFilialAtual.clear();
  UFFilialAtual.clear();
  ContasFilialAtiva = false;
  MascaraCtbAtual.clear();
  UrlDataAnalytics.clear();
  TokenDataAnalytics.clear();
}
