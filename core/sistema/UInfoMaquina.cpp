/*
 * Gives the workstation's host name in capitals through one instance, created on first use and
 * never destroyed.
 */
#include "core/sistema/UInfoMaquina.h"
#include "core/funcoes/UFuncoesObjetos.h"

TInfoMaquina* TInfoMaquina::get()
{
  static TInfoMaquina* instancia = new TInfoMaquina(); // lives until the process ends
  return instancia;
}

QString TInfoMaquina::ObterNomeMaquina() const { return TFuncoesObjetos::FNomeComputador().toUpper(); }
